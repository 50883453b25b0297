// The fixed table of build platforms. A platform's `name` is the platform part of
// an edition's remote document names; `buildTargetName` is how the build tools
// look it up.
//
//   auto android = BuildPlatform::GetPlatform(BraskBuildTarget::Android);   // row 0
//   BuildPlatform::GetPlatform("StandaloneWindows64")->ToString();          // "Standalone"
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ProjSetting/BraskBuildTarget.h"
#include "StringExtention.h"

namespace BraskCoreLib::ProjSetting {

class BuildPlatform {
 public:
  BuildPlatform(std::string name, std::string buildTargetName, BraskBuildTarget buildTarget,
                BraskBuildTargetGroup buildTargetGroup);

  // The four platforms in order: Android, iOS, Standalone ("Standalone") and
  // Standalone ("StandaloneWindows64"); both standalone rows carry
  // StandaloneWindows64. The table is shared by the process.
  static std::vector<std::shared_ptr<BuildPlatform>>& AllPlatforms();

  // The first platform whose buildTarget is `buildTarget`. Raises the general
  // error "invalid buildTarget <member name or number>" when none is.
  static std::shared_ptr<BuildPlatform> GetPlatform(BraskBuildTarget buildTarget);
  // The first platform whose buildTargetName (not name) equals `name` exactly;
  // null when none does (also for a null name).
  static std::shared_ptr<BuildPlatform> GetPlatform(StringExtention::TextArg name);

  std::string ToString() const { return name; }

  std::string name;
  std::string buildTargetName;
  BraskBuildTarget buildTarget;
  BraskBuildTargetGroup buildTargetGroup;
};

}  // namespace BraskCoreLib::ProjSetting
