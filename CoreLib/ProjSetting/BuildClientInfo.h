// A build request of the build tools: which release step to build, from which
// step's build, and what the build produces.
#pragma once

#include <string>

#include "ProjSetting/BuildClientOption.h"

namespace BraskCoreLib::ProjSetting {

class BuildClientInfo {
 public:
  BuildClientInfo(std::string _step, std::string _buildedstep, BuildClientOption _option)
      : buildStep(std::move(_step)), baseBuildedStep(std::move(_buildedstep)), buildOption(_option) {}

  std::string buildStep = "";
  std::string baseBuildedStep = "";
  BuildClientOption buildOption;
};

}  // namespace BraskCoreLib::ProjSetting
