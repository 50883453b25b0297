// The release-step words: the steps a build goes through, in order. The boot
// finds them in the build-code document and in its stored release-step
// preference; the web shop configuration names its server groups by them.
//
//   ReleaseStep::steps();   // {"BUILD", "DEV", "QA", "REVIEW", "LIVE"}
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace BraskCoreLib::ProjSetting {

class ReleaseStep {
 public:
  static constexpr std::string_view BUILD = "BUILD";
  static constexpr std::string_view DEV = "DEV";
  static constexpr std::string_view QA = "QA";
  static constexpr std::string_view REVIEW = "REVIEW";
  static constexpr std::string_view LIVE = "LIVE";

  // The five words in order; one list shared by the process and open to change
  // by its users (main thread).
  static std::vector<std::string>& steps();

  ReleaseStep() = delete;
};

}  // namespace BraskCoreLib::ProjSetting
