#include "CloudStorage/AwsRegion.h"

namespace BraskCoreLib::CloudStorage {

std::string AwsRegion::GetUrl(const std::string& key) const {
  if (cloudFrontBaseUrl.has_value()) return *cloudFrontBaseUrl + "/" + key;
  return "https://" + _bucketName.value_or("") + ".s3." + region.value_or("") + ".amazonaws.com/" + key;
}

}  // namespace BraskCoreLib::CloudStorage
