#include "CloudStorage/AliCloudRegion.h"

namespace BraskCoreLib::CloudStorage {

std::string AliCloudRegion::GetUrl(const std::string& key) const {
  if (cloudFrontBaseUrl && !cloudFrontBaseUrl->empty()) return *cloudFrontBaseUrl + "/" + key;
  return "https://" + _bucketName.value_or("") + "." + EndPoint.value_or("") + "/" + key;
}

}  // namespace BraskCoreLib::CloudStorage
