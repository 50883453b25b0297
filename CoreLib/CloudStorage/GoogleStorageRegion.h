// A Google Cloud Storage location.
//
//   GoogleStorageRegion gs;  gs.bucketName("b");
//   gs.GetUrl("k");   // "https://storage.googleapis.com/b/k"
//
// The default projectId is the deployment's storage project, read from the
// deployment configuration (Tovra/DeploymentConfig.h) under
// "googleStorage.projectId"; absent when the deployment has none.
#pragma once

#include <optional>
#include <string>

#include "CloudStorage/ICloudStorageSetting.h"

namespace BraskCoreLib::CloudStorage {

class GoogleStorageRegion : public ICloudStorageSetting {
 public:
  GoogleStorageRegion();

  std::string type() const override { return "gs"; }
  const std::optional<std::string>& bucketName() const override { return _bucketName; }
  void bucketName(std::optional<std::string> value) { _bucketName = std::move(value); }
  // With a URL-map base that is neither absent nor empty: base + "/" + path; else
  // the public address "https://storage.googleapis.com/" + bucket + "/" + path.
  std::string GetUrl(const std::string& path) const override;

  // The service-account credential file of the upload tools.
  std::optional<std::string> credentialPath = "GoogleAuth/TW.json";
  // The Cloud project identifier.
  std::optional<std::string> projectId;
  // The load balancer's URL map in front of the bucket, and the base address it serves.
  std::optional<std::string> urlMapName;
  std::optional<std::string> urlMapBaseUrl;

 private:
  std::optional<std::string> _bucketName;
};

}  // namespace BraskCoreLib::CloudStorage
