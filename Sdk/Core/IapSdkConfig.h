// The configuration asset of an in-app purchase SDK, which may create a purchase component.
#pragma once

#include "Core/SdkConfig.h"
#include "Tovra/Object.h"

class IapSdkConfig : public SdkConfig {
 public:
  // The scene component that carries the purchase system; null here (no component).
  virtual Tovra::Ref<Tovra::Component> CreateIAPSystem();

 protected:
  IapSdkConfig() = default;
};
