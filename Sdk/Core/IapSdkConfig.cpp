#include "Core/IapSdkConfig.h"

Tovra::Ref<Tovra::Component> IapSdkConfig::CreateIAPSystem() { return nullptr; }
