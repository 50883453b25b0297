// An output added before the first line keeps the console output away for good.
#include <gtest/gtest.h>

#include "LoggerTestSupport.h"

namespace {

using LoggerAddFirstTest = FreshLoggerTest;

TEST_F(LoggerAddFirstTest, ConsoleOutputIsNeverInstalledOnceAnOutputIsAdded) {
  EngineLogCapture capture;
  auto warnings = std::make_shared<RecordingOutput>(1);
  Logger::Add(warnings);
  Logger::Log("info");
  Logger::Info("more");
  Logger::Warning("warn");
  EXPECT_TRUE(capture.lines.empty());
  ASSERT_EQ(warnings->lines.size(), 1u);
  EXPECT_EQ(warnings->lines[0], (RecordedLine{std::nullopt, "warn", 1, 0}));
}

}  // namespace
