#include "WexloWeb/WexloWebConfig.h"

#include "Tovra/Debug.h"

namespace Ketta::Sdk::WexloWeb {

WexloWebConfig::WexloWebConfig(Text sdkUrl, Text gameKey, Text channelId, Text accessKey)
    : sdkUrl_(std::move(sdkUrl)),
      gameKey_(std::move(gameKey)),
      channelId_(std::move(channelId)),
      accessKey_(std::move(accessKey)) {
  if (!accessKey_ || accessKey_->empty())
    Tovra::Debug::LogError("[WexloWeb] WexloWebConfig has empty AccessKey for sdkUrl=" + sdkUrl_.value_or("") +
                           " — sign will not match server. Fill _accessKey in WexloWebSdkConfig.asset.");
}

}  // namespace Ketta::Sdk::WexloWeb
