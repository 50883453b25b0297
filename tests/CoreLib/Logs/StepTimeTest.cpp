// Step timers on a manual clock, so every millisecond is exact.
#include <gtest/gtest.h>

#include "../Logger/LoggerTestSupport.h"
#include "ExpectRaises.h"
#include "StepTime.h"
#include "Sys/Culture.h"
#include "Sys/DateTime.h"

namespace {

using Sys::TimeSpan;

// Logs to a recording output and fixes both time and culture, so that durations and printed dates
// can be compared exactly. Time moves only through Advance.
class StepTimeTest : public ::testing::Test {
 protected:
  void SetUp() override { Logger::Init(std::nullopt, {output}); }
  void TearDown() override { Logger::Init(std::nullopt, std::vector<Logger::OutputPtr>{}); }
  void Advance(double ms) { clock.Advance(TimeSpan::FromMilliseconds(ms)); }

  Sys::ManualClock clock{Sys::DateTime(2026, 3, 4, 5, 6, 7, 0, Sys::DateTimeKind::Utc)};
  // Must follow clock, which it refers to: members are built in this order and destroyed in
  // reverse.
  Sys::ClockScope scope{clock};
  Sys::CultureScope culture{Sys::CultureInfo::InvariantCulture()};
  std::shared_ptr<RecordingOutput> output = std::make_shared<RecordingOutput>(-1);
};

TEST_F(StepTimeTest, TableGivesTheWholeMillisecondsBetweenSteps) {
  // start records no step of its own; the three checks below make up the three steps.
  StepTime::start("boot");
  StepTime::check("boot", "a");
  Advance(120.6);
  StepTime::check("boot", "b");
  Advance(179.4);
  StepTime::check("boot", "c");
  Advance(700);
  // The steps begin at 0, 120.6 and 300 ms and the end comes at 1000 ms. Each row counts up to the
  // next step, and the last one up to the end.
  const auto steps = StepTime::end("boot", true);
  ASSERT_NE(steps, nullptr);
  ASSERT_EQ(steps->size(), 3u);
  const std::string lastStart = (*steps)[2].startTime.ToString();
  EXPECT_EQ(lastStart, Sys::DateTime::Now().AddMilliseconds(-700).ToString());
  // Fractions are cut, not rounded: 120.6 gives 120. The last step has its row labelled with its
  // start time instead of its name.
  EXPECT_EQ(output->lines,
            (std::vector<RecordedLine>{{std::nullopt, "[boot]\na : 120\nb : 179\n" + lastStart + " : 700\n", 0, 0}}));
  // end removes the name, so it has to be started again before further checks count.
  EXPECT_EQ(StepTime::steptimeTable().count("boot"), 0u);
}

TEST_F(StepTimeTest, OneStepGivesTheHeaderAndTheRowToTheEnd) {
  StepTime::start("one");
  StepTime::check("one", "only");
  Advance(42.9);
  // With false nothing is logged, but the steps are still returned and can be turned into a table
  // by hand.
  const auto steps = StepTime::end("one", false);
  EXPECT_TRUE(output->lines.empty());
  EXPECT_EQ(StepTime::makeTableString("one", steps, Sys::DateTime::Now()),
            "[one]\n" + (*steps)[0].startTime.ToString() + " : 42\n");
  // Without steps there is no last row either, just the header.
  EXPECT_EQ(StepTime::makeTableString("none", std::make_shared<std::vector<StepTime::Data>>(), Sys::DateTime::Now()),
            "[none]\n");
}

TEST_F(StepTimeTest, AnUnnamedStepHasNoRowButClosesThePreviousOne) {
  StepTime::start("gap");
  StepTime::check("gap", "a");
  Advance(10);
  // Closes a after 10 ms. The 20 ms that follow belong to this unnamed step and appear in no row.
  StepTime::check("gap", std::nullopt);
  Advance(20);
  StepTime::check("gap", "c");
  Advance(5);
  StepTime::check("gap", std::nullopt);
  const auto steps = StepTime::end("gap", false);
  // The unnamed last step gets no time row either.
  EXPECT_EQ(StepTime::makeTableString("gap", steps, Sys::DateTime::Now()), "[gap]\na : 10\nc : 5\n");
}

TEST_F(StepTimeTest, ABackwardClockGivesNegativeMilliseconds) {
  auto steps = std::make_shared<std::vector<StepTime::Data>>();
  const Sys::DateTime t(2026, 1, 1, 0, 0, 1);
  steps->emplace_back("a", t);
  // From a to b is -250.5 ms, cut toward zero to -250 rather than -251. From b to the end at t is
  // 250.5, cut to 250.
  steps->emplace_back("b", t.AddMilliseconds(-250.5));
  EXPECT_EQ(StepTime::makeTableString("back", steps, t),
            "[back]\na : -250\n" + steps->back().startTime.ToString() + " : 250\n");
}

TEST_F(StepTimeTest, SecondStartKeepsStepsAndUnknownNamesDoNothing) {
  StepTime::start("twice");
  StepTime::check("twice", "a");
  StepTime::start("twice");
  // A second start on a running name changes nothing, so the step a is still there.
  EXPECT_EQ(StepTime::steptimeTable().at("twice")->size(), 1u);
  StepTime::check("unknown", "x");
  EXPECT_EQ(StepTime::steptimeTable().count("unknown"), 0u);
  // An unknown name gives null rather than an empty list, and nothing is logged even with true.
  EXPECT_EQ(StepTime::end("unknown", true), nullptr);
  StepTime::end("twice", false);
  StepTime::check("twice", "late");  // ended: nothing until the next start
  EXPECT_EQ(StepTime::steptimeTable().count("twice"), 0u);
  EXPECT_TRUE(output->lines.empty());
}

TEST_F(StepTimeTest, AbsentNamesAndListsRaise) {
  // An absent name raises, while an unknown one is ignored.
  EXPECT_RAISES(StepTime::start(std::nullopt), Sys::ArgumentNullException, "Value cannot be null.", "key");
  EXPECT_RAISES(StepTime::check(std::nullopt, "s"), Sys::ArgumentNullException, "Value cannot be null.", "key");
  EXPECT_RAISES(StepTime::end(std::nullopt, true), Sys::ArgumentNullException, "Value cannot be null.", "key");
  EXPECT_RAISES(StepTime::makeTableString("n", nullptr, Sys::DateTime::Now()), Sys::NullReferenceException,
                "Object reference not set to an instance of an object.");
}

}  // namespace
