// An Alibaba Cloud Object Storage Service location.
//
//   AliCloudRegion oss;  oss.bucketName("b");  oss.EndPoint = "oss-cn-hangzhou.aliyuncs.com";
//   oss.GetUrl("k");     // "https://b.oss-cn-hangzhou.aliyuncs.com/k"
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "CloudStorage/ICloudStorageSetting.h"
#include "Sys/Reflection.h"

namespace BraskCoreLib::CloudStorage {

class AliCloudRegion : public ICloudStorageSetting {
 public:
  // How the CDN is refreshed after an upload.
  enum class FERefreshMethod : int32_t { None = 0, Invalidate = 1 };

  std::string type() const override { return "ali"; }
  const std::optional<std::string>& bucketName() const override { return _bucketName; }
  void bucketName(std::optional<std::string> value) { _bucketName = std::move(value); }
  // With a CDN base that is neither absent nor empty: base + "/" + key; else the
  // public bucket address "https://" + bucket + "." + EndPoint + "/" + key.
  std::string GetUrl(const std::string& key) const override;

  // The CDN base address in front of the bucket.
  std::optional<std::string> cloudFrontBaseUrl;
  // The CDN distribution identifier.
  std::optional<std::string> distibutionId;
  FERefreshMethod refreshMethod = FERefreshMethod::None;
  // The host name of the bucket's region end point.
  std::optional<std::string> EndPoint;

 private:
  std::optional<std::string> _bucketName;
};

}  // namespace BraskCoreLib::CloudStorage

SYS_ENUM(BraskCoreLib::CloudStorage::AliCloudRegion::FERefreshMethod, None, Invalidate)
