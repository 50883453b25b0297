// An Amazon S3 location.
//
//   AwsRegion s3;  s3.bucketName("b");  s3.region = "ap-northeast-2";
//   s3.GetUrl("k");   // "https://b.s3.ap-northeast-2.amazonaws.com/k"
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "CloudStorage/ICloudStorageSetting.h"
#include "Sys/Reflection.h"

namespace BraskCoreLib::CloudStorage {

class AwsRegion : public ICloudStorageSetting {
 public:
  // How the CDN is refreshed after an upload.
  enum class FERefreshMethod : int32_t { None = 0, Invalidate = 1, InvalidateTencent = 2 };

  std::string type() const override { return "aws"; }
  const std::optional<std::string>& bucketName() const override { return _bucketName; }
  void bucketName(std::optional<std::string> value) { _bucketName = std::move(value); }
  // With a CDN base present (an empty one counts, giving "/" + key): base + "/" +
  // key; else the virtual-hosted-style address "https://" + bucket + ".s3." +
  // region + ".amazonaws.com/" + key.
  std::string GetUrl(const std::string& key) const override;

  // The S3 region code, for example "ap-northeast-2".
  std::optional<std::string> region;
  // The CDN base address in front of the bucket.
  std::optional<std::string> cloudFrontBaseUrl;
  // The CDN distribution identifier.
  std::optional<std::string> distibutionId;
  FERefreshMethod refreshMethod = FERefreshMethod::None;
  // An alternative end point for the upload tools; addresses do not use it.
  std::optional<std::string> CustomEndPoint;

 private:
  std::optional<std::string> _bucketName;
};

}  // namespace BraskCoreLib::CloudStorage

SYS_ENUM(BraskCoreLib::CloudStorage::AwsRegion::FERefreshMethod, None, Invalidate, InvalidateTencent)
