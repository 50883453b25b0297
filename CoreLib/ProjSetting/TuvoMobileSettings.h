// The settings of a mobile channel SDK, with the same keys as the web shop
// configuration. Everything is absent until the edition's settings fill it in.
#pragma once

#include <optional>
#include <string>

namespace BraskCoreLib::ProjSetting {

class TuvoMobileSettings {
 public:
  std::optional<std::string> appId;
  std::optional<std::string> channelId;
  std::optional<std::string> accessKey;
  std::optional<std::string> sdkUrl;
  std::optional<std::string> gameKey;
};

}  // namespace BraskCoreLib::ProjSetting
