// The project's settings as the game code and the build tools hold them: the
// build tools' storage location and the region settings of each edition. The
// game code or the build tools supply the implementation.
#pragma once

#include <memory>

#include "CloudStorage/ICloudStorageSetting.h"
#include "ContainerExtention.h"
#include "ProjSetting/BuildStage.h"
#include "ProjSetting/RegionSetting.h"

namespace BraskCoreLib::ProjSetting {

class IProjectSetting {
 public:
  virtual ~IProjectSetting() = default;
  // The storage location of the build tools.
  virtual std::shared_ptr<CloudStorage::ICloudStorageSetting> BuildAwsSetting() const = 0;
  // The record of each edition.
  virtual std::shared_ptr<BraskCoreLib::Dictionary<BuildStage, std::shared_ptr<RegionSetting>>> GetRegions() = 0;
};

}  // namespace BraskCoreLib::ProjSetting
