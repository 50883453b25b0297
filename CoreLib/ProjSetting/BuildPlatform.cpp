#include "ProjSetting/BuildPlatform.h"

#include "Sys/Exception.h"
#include "Sys/Format.h"

namespace BraskCoreLib::ProjSetting {

BuildPlatform::BuildPlatform(std::string name, std::string buildTargetName, BraskBuildTarget buildTarget,
                             BraskBuildTargetGroup buildTargetGroup)
    : name(std::move(name)),
      buildTargetName(std::move(buildTargetName)),
      buildTarget(buildTarget),
      buildTargetGroup(buildTargetGroup) {}

std::vector<std::shared_ptr<BuildPlatform>>& BuildPlatform::AllPlatforms() {
  static auto* platforms = new std::vector<std::shared_ptr<BuildPlatform>>{
      std::make_shared<BuildPlatform>("Android", "Android", BraskBuildTarget::Android, BraskBuildTargetGroup::Android),
      std::make_shared<BuildPlatform>("iOS", "iOS", BraskBuildTarget::iOS, BraskBuildTargetGroup::iOS),
      std::make_shared<BuildPlatform>("Standalone", "Standalone", BraskBuildTarget::StandaloneWindows64,
                                      BraskBuildTargetGroup::Standalone),
      std::make_shared<BuildPlatform>("Standalone", "StandaloneWindows64", BraskBuildTarget::StandaloneWindows64,
                                      BraskBuildTargetGroup::Standalone),
  };
  return *platforms;
}

std::shared_ptr<BuildPlatform> BuildPlatform::GetPlatform(BraskBuildTarget buildTarget) {
  for (const auto& platform : AllPlatforms()) {
    Sys::ThrowIfNull(platform);
    if (platform->buildTarget == buildTarget) return platform;
  }
  throw Sys::Exception(Sys::Format("invalid buildTarget {0}", buildTarget));
}

std::shared_ptr<BuildPlatform> BuildPlatform::GetPlatform(StringExtention::TextArg name) {
  if (name.IsNull()) return nullptr;
  for (const auto& platform : AllPlatforms()) {
    Sys::ThrowIfNull(platform);
    if (platform->buildTargetName == name.View()) return platform;
  }
  return nullptr;
}

}  // namespace BraskCoreLib::ProjSetting
