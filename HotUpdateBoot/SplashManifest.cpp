#include "SplashManifest.h"

std::shared_ptr<SplashManifest> SplashManifest::FromJson(const std::optional<std::string>& json) {
  if (!json || json->empty()) return nullptr;
  try {
    return Tovra::JsonUtility::FromJson<SplashManifest>(*json);
  } catch (...) {
    return nullptr;
  }
}

std::string SplashManifest::ToJson() const { return Tovra::JsonUtility::ToJson(*this); }
