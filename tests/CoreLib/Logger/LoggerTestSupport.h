// Shared pieces of the logger tests: an output that records its lines and a
// capture of the engine log.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Logger.h"
#include "Tovra/Debug.h"

struct RecordedLine {
  std::optional<std::string> prefix;
  std::string str;
  int32_t level;
  uint32_t sessionIdx;
  bool operator==(const RecordedLine&) const = default;
};

class RecordingOutput : public Logger::IOutput {
 public:
  explicit RecordingOutput(int32_t threshold = 0) : threshold_(threshold) {}
  int32_t level() const override { return threshold_; }
  void printLine(const std::optional<std::string>& prefix, const std::string& str, int32_t level,
                 uint32_t sessionIdx) override {
    lines.push_back({prefix, str, level, sessionIdx});
    if (onPrint) onPrint();
  }
  std::vector<RecordedLine> lines;
  std::function<void()> onPrint;

 private:
  int32_t threshold_;
};

struct EngineLine {
  Tovra::LogType type;
  std::string text;
  bool operator==(const EngineLine&) const = default;
};

// Captures the engine log for its lifetime.
class EngineLogCapture {
 public:
  EngineLogCapture()
      : previous_(Tovra::Debug::SetSink([this](Tovra::LogType t, const std::string& s) {
          lines.push_back({t, s});
        })) {}
  ~EngineLogCapture() { Tovra::Debug::SetSink(std::move(previous_)); }
  std::vector<EngineLine> lines;

 private:
  Tovra::Debug::Sink previous_;
};

// The logger as a program that never configured it finds it, before and after each test.
class FreshLoggerTest : public ::testing::Test {
 protected:
  void SetUp() override { Logger::ResetForTests(); }
  void TearDown() override { Logger::ResetForTests(); }
};
