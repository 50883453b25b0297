// The logger exactly as a program that never configures it finds it.
#include <gtest/gtest.h>

#include "LoggerTestSupport.h"

namespace {

using Tovra::LogType;

using LoggerFirstUseTest = FreshLoggerTest;

TEST_F(LoggerFirstUseTest, ConsoleOutputIsInstalledByTheFirstLine) {
  EngineLogCapture capture;
  EXPECT_FALSE(Logger::Verbose());
  EXPECT_FALSE(Logger::reportCrashlytics);
  Logger::Log("a");
  Logger::Warning("b");
  Logger::Error("c");
  Logger::Debug("d");
  Logger::Verbose(true);
  Logger::Debug("d");  // passed to the console output, which drops it
  Logger::printLine("e", 3, 0);
  EXPECT_EQ(capture.lines,
            (std::vector<EngineLine>{{LogType::Log, "a"}, {LogType::Warning, "b"}, {LogType::Error, "c"}}));
}

}  // namespace
