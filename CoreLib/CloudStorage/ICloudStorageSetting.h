// A storage location: where an edition's files lie in a cloud object store, and
// the download address of the object under a key.
//
//   std::shared_ptr<ICloudStorageSetting> fe = std::make_shared<AwsRegion>();
//   fe->GetUrl("DEV/updatepages.json");
//
// Addresses are plain concatenations: nothing is escaped and no separator is
// added or removed beyond the single "/" before the key. An absent part joins
// as the empty text.
#pragma once

#include <optional>
#include <string>

namespace BraskCoreLib::CloudStorage {

class ICloudStorageSetting {
 public:
  virtual ~ICloudStorageSetting() = default;
  // The provider code: "ali", "aws" or "gs".
  virtual std::string type() const = 0;
  // The bucket; absent until set.
  virtual const std::optional<std::string>& bucketName() const = 0;
  // The download address of the object under `path`.
  virtual std::string GetUrl(const std::string& path) const = 0;
};

}  // namespace BraskCoreLib::CloudStorage
