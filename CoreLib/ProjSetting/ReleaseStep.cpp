#include "ProjSetting/ReleaseStep.h"

namespace BraskCoreLib::ProjSetting {

std::vector<std::string>& ReleaseStep::steps() {
  static auto* list = new std::vector<std::string>{std::string(BUILD), std::string(DEV), std::string(QA),
                                                   std::string(REVIEW), std::string(LIVE)};
  return *list;
}

}  // namespace BraskCoreLib::ProjSetting
