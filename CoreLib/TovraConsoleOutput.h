// The logger output that writes to the engine log: level 0 as an information line
// (while showLog is set), 1 as a warning, 2 as an error; other levels are dropped.
// Only the text is written: no prefix, level or index.
#pragma once

#include "Logger.h"

namespace BraskCoreLib {

class TovraConsoleOutput : public Logger::IOutput {
 public:
  TovraConsoleOutput() = default;

  // When false, information lines are not written. Main thread only, as the logger.
  static bool showLog;

  // Always 0.
  int32_t level() const override { return 0; }
  void printLine(const std::optional<std::string>& prefix, const std::string& str, int32_t level,
                 uint32_t sessionIdx) override;
};

}  // namespace BraskCoreLib
