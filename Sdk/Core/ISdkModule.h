// A run-time SDK module, as a configuration asset creates it (SdkConfig::CreateModule).
// The game code supplies the modules; the system defines none.
#pragma once

#include <string>

#include "Core/SdkCategory.h"
#include "Sys/Object.h"
#include "Tovra/Task.h"

class ISdkModule {
 public:
  virtual ~ISdkModule() = default;
  virtual std::string SdkName() const = 0;
  virtual std::string Version() const = 0;
  virtual SdkCategory Category() const = 0;
  // Prepares the SDK with a context of the caller's choosing; completes when it is ready.
  virtual Tovra::Task<> Initialize(Sys::Object context) = 0;
};
