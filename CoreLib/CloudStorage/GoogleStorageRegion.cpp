#include "CloudStorage/GoogleStorageRegion.h"

#include "Tovra/DeploymentConfig.h"

namespace BraskCoreLib::CloudStorage {

GoogleStorageRegion::GoogleStorageRegion() : projectId(Tovra::DeploymentConfig::Get("googleStorage.projectId")) {}

std::string GoogleStorageRegion::GetUrl(const std::string& path) const {
  if (urlMapBaseUrl && !urlMapBaseUrl->empty()) return *urlMapBaseUrl + "/" + path;
  return "https://storage.googleapis.com/" + _bucketName.value_or("") + "/" + path;
}

}  // namespace BraskCoreLib::CloudStorage
