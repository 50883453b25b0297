#include "TovraConsoleOutput.h"

#include "Tovra/Debug.h"

namespace BraskCoreLib {

bool TovraConsoleOutput::showLog = true;

void TovraConsoleOutput::printLine(const std::optional<std::string>& prefix, const std::string& str, int32_t level,
                                   uint32_t sessionIdx) {
  switch (level) {
    case 0:
      if (showLog) Tovra::Debug::Log(str);
      break;
    case 1: Tovra::Debug::LogWarning(str); break;
    case 2: Tovra::Debug::LogError(str); break;
    default: break;
  }
}

}  // namespace BraskCoreLib
