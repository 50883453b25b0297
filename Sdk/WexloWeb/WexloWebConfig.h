// The settings a web shop client is built from: the service address, the game key, the
// channel id and the access key that signs requests. Immutable.
//
//   auto cfg = std::make_shared<Ketta::Sdk::WexloWeb::WexloWebConfig>(sdk->SdkUrl(), sdk->GameKey(),
//                                                                     sdk->ChannelId(), sdk->AccessKey());
#pragma once

#include <optional>
#include <string>

namespace Ketta::Sdk::WexloWeb {

class WexloWebConfig final {
 public:
  using Text = std::optional<std::string>;

  // Keeps the four values unchanged. A null or empty access key is logged at error level
  // (requests will be signed over an empty key); the object is made all the same.
  WexloWebConfig(Text sdkUrl, Text gameKey, Text channelId, Text accessKey);

  const Text& SdkUrl() const { return sdkUrl_; }
  const Text& GameKey() const { return gameKey_; }
  const Text& ChannelId() const { return channelId_; }
  const Text& AccessKey() const { return accessKey_; }

 private:
  Text sdkUrl_;
  Text gameKey_;
  Text channelId_;
  Text accessKey_;
};

}  // namespace Ketta::Sdk::WexloWeb
