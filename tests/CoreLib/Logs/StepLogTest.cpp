// Log categories and step logs. Each test uses names of its own: the tables are process-wide.
#include <gtest/gtest.h>

#include "../Logger/LoggerTestSupport.h"
#include "ExpectRaises.h"
#include "LogInfo.h"
#include "StepLog.h"
#include "Sys/Culture.h"

namespace {

// Sends the logger's lines to a recording output instead of the console. TearDown gives the logger
// an empty list, so that the static logger does not hold on to this test's output.
class StepLogTest : public ::testing::Test {
 protected:
  void SetUp() override { Logger::Init(std::nullopt, {output}); }
  void TearDown() override { Logger::Init(std::nullopt, std::vector<Logger::OutputPtr>{}); }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& line : output->lines) texts.push_back(line.str);
    return texts;
  }
  // Threshold -1 lets even lines of the Debug level through.
  std::shared_ptr<RecordingOutput> output = std::make_shared<RecordingOutput>(-1);
};

TEST(LogInfoTest, JoinsTheRegistryAndCombinesItsFlags) {
  auto tags = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"ai"});
  auto plain = LogInfo::Create("plain", tags);
  EXPECT_EQ(LogInfo::GetLogInfos().back(), plain);
  EXPECT_EQ(plain->tags, tags);  // the caller's array itself
  EXPECT_EQ(plain->GetFlag(), 0);
  auto flagged = LogInfo::Create("flagged", 5, nullptr);
  EXPECT_EQ(LogInfo::GetLogInfos().back(), flagged);
  flagged->logFlagByTag = 2;
  // 5 is 101 in binary and 2 is 010, so together they give 7.
  EXPECT_EQ(flagged->GetFlag(), 7);
  Logger::Init(std::nullopt, std::vector<Logger::OutputPtr>{});
}

TEST_F(StepLogTest, ToggleSwitchesOnAndOffDroppingTheLines) {
  // toggle returns the new state. A name that is on has an entry in the table, and one that is off
  // has none.
  EXPECT_TRUE(StepLog::toggle("t1"));
  StepLog::start("t1");
  StepLog::log("t1", "x", {});
  // start records the line Start itself, so one logged line makes two.
  EXPECT_EQ(StepLog::logTable().at("t1")->size(), 2u);
  EXPECT_FALSE(StepLog::toggle("t1"));
  EXPECT_EQ(StepLog::logTable().count("t1"), 0u);
  EXPECT_TRUE(StepLog::toggle("t1"));
  // Switching on again begins with an empty list; the lines from before do not return.
  EXPECT_TRUE(StepLog::logTable().at("t1")->empty());
}

TEST_F(StepLogTest, PrintsTheLinesSinceStartAsOneTable) {
  // Arguments are formatted by the current culture, so 1.5 appears as 1,5 below.
  Sys::CultureScope culture("de-DE");
  StepLog::toggle("t2");
  StepLog::log("t2", "before {0}", {Sys::Object(1)});  // on but idle: kept nowhere
  StepLog::start("t2");
  StepLog::log("t2", "a {0}", {Sys::Object(1.5)});
  StepLog::log("t2", "{0}-{1}", {Sys::Object(std::string("x")), Sys::Object(true)});
  StepLog::end("t2", true);
  // end joins the header and the recorded lines into a single level 0 line in which each row
  // closes with a line break.
  EXPECT_EQ(output->lines, (std::vector<RecordedLine>{{std::nullopt, "<<t2>>\nStart\na 1,5\nx-True\n", 0, 0}}));
}

TEST_F(StepLogTest, EndWithoutTheLoggerKeepsTheNameOnButIdle) {
  StepLog::toggle("t3");
  StepLog::start("t3");
  StepLog::log("t3", "one", {});
  // With false nothing is logged, but the recording still ends: its lines are discarded while the
  // entry stays, so a later start works without another toggle.
  StepLog::end("t3", false);
  EXPECT_TRUE(output->lines.empty());
  ASSERT_EQ(StepLog::logTable().count("t3"), 1u);
  StepLog::log("t3", "lost", {});
  EXPECT_TRUE(StepLog::logTable().at("t3")->empty());
  StepLog::start("t3");
  StepLog::log("t3", "two", {});
  StepLog::end("t3", true);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"<<t3>>\nStart\ntwo\n"}));
}

TEST_F(StepLogTest, NamesThatAreOffDoNothing) {
  // start does not switch a name on. Without a toggle there is no entry, and the calls return
  // quietly.
  StepLog::start("off");
  StepLog::log("off", "{bad", {});  // not formatted, so no format error
  StepLog::end("off", true);
  EXPECT_TRUE(output->lines.empty());
  EXPECT_EQ(StepLog::logTable().count("off"), 0u);
}

TEST_F(StepLogTest, StartRestartsARecordingName) {
  StepLog::toggle("t4");
  StepLog::start("t4");
  StepLog::log("t4", "old", {});
  StepLog::start("t4");
  // The second start discards the earlier lines, the first Start included, before it writes its
  // own.
  EXPECT_EQ(*StepLog::logTable().at("t4"), (std::vector<std::string>{"Start"}));
}

TEST_F(StepLogTest, AbsentNamesAndListsRaise) {
  // An absent name raises, unlike a name that is merely off, which is ignored.
  EXPECT_RAISES(StepLog::toggle(std::nullopt), Sys::ArgumentNullException, "Value cannot be null.", "key");
  EXPECT_RAISES(StepLog::start(std::nullopt), Sys::ArgumentNullException, "Value cannot be null.", "key");
  EXPECT_RAISES(StepLog::log(std::nullopt, "x", {}), Sys::ArgumentNullException, "Value cannot be null.", "key");
  EXPECT_RAISES(StepLog::end(std::nullopt, true), Sys::ArgumentNullException, "Value cannot be null.", "key");
  EXPECT_RAISES(StepLog::makeTableString("n", nullptr), Sys::NullReferenceException,
                "Object reference not set to an instance of an object.");
}

}  // namespace
