// The wrapper of the vendor's Android run plug-in: one process-wide object bound
// to the plug-in's Java class.
//
//   Nas::NASRunPlugin::Instance()->run(adKey);
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Tovra/AndroidJavaClass.h"

namespace Nas {

class NASRunPlugin {
 public:
  // The Java class of the vendor's plug-in.
  static constexpr const char* PluginClassName = "com.nas.run.tovra.NasrunTovraPlugin";

  // The one wrapper, made on first read and kept for the life of the process.
  // Main thread only.
  static const std::shared_ptr<NASRunPlugin>& Instance();

  // Calls the plug-in's static "run" with `adKey` (absent is passed as a null
  // reference). What the bridge raises (the class or the method missing on the
  // device) reaches the caller.
  void run(const std::optional<std::string>& adKey);

  NASRunPlugin();

 private:
  Tovra::AndroidJavaClass pluginClass;
};

}  // namespace Nas
