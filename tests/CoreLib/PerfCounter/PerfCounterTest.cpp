// The section timer, its strategies and its report, on a manual clock.
#include <gtest/gtest.h>

#include "../Logger/LoggerTestSupport.h"
#include "CaseName.h"
#include "PerfCounter/PerfCounter.h"
#include "PerfCounter/PerfStrategyPeakDetect.h"
#include "PerfCounter/PerfStrategyTime.h"
#include "Sys/Culture.h"
#include "Sys/DateTime.h"

namespace {

using BraskCoreLib::PerfCounter::IPerfStrategy;
using BraskCoreLib::PerfCounter::PerfCounter;
using BraskCoreLib::PerfCounter::PerfStrategyPeakDetect;
using BraskCoreLib::PerfCounter::PerfStrategyTime;
using Section = PerfCounter::Section;

// Always on; counts its updates and keeps the figures.
class CountingStrategy : public IPerfStrategy {
 public:
  // The tests switch this flag to turn counting on and off through the strategy, without touching
  // the counter.
  bool IsActive() override { return active; }
  void OnUpdate(Section& root) override {
    ++updates;
    lastRoot = &root;
  }
  bool active = true;
  int updates = 0;
  // Stays null until the first update, which lets a test tell that measuring alone does not reach
  // the strategy. The pointer is borrowed: the root belongs to the counter.
  Section* lastRoot = nullptr;
};

// Puts the time, the log and the strategy under the test's control. Time moves only through
// Advance, so the expected milliseconds are exact.
class PerfCounterTest : public ::testing::Test {
 protected:
  // The strategy is active from the start, so sections entered by a test count at once. The log
  // goes to a recording output, where tests compare whole lines.
  void SetUp() override {
    Logger::Init(std::nullopt, {output});
    counter.SetStrategy(strategy);
  }
  // Swaps the recording output for an empty list, so the logger does not go on writing into the
  // output of a finished test.
  void TearDown() override { Logger::Init(std::nullopt, std::vector<Logger::OutputPtr>{}); }
  void Advance(double ms) { clock.Advance(Sys::TimeSpan::FromMilliseconds(ms)); }
  // Enters `name`, lets `ms` pass and leaves it.
  void Measure(const std::string& name, double ms) {
    // The handle needs a name: its destructor leaves the section at the end of this method, after
    // the clock has moved. An unnamed temporary would leave before Advance and measure 0 ms.
    auto section = counter.Enter(name);
    Advance(ms);
  }

  Sys::ManualClock clock;
  // Declared after the clock and before the counter. Members are destroyed in reverse, so the
  // scope ends while the clock it refers to still exists.
  Sys::ClockScope scope{clock};
  std::shared_ptr<RecordingOutput> output = std::make_shared<RecordingOutput>(-1);
  std::shared_ptr<CountingStrategy> strategy = std::make_shared<CountingStrategy>();
  PerfCounter counter;
};

TEST(PerfCounterReportTest, ANewCounterReportsTheHeaderAndTheRoot) {
  PerfCounter counter;
  EXPECT_EQ(counter.BuildResult(), "name,Fullname,Total,Self,Count,Avg\nroot,root,0,0,0,0\n");
  // With no strategy set, a counter is off.
  EXPECT_FALSE(counter.IsActive());
}

TEST(PerfCounterReportTest, NullNeverCounts) {
  PerfCounter& null = PerfCounter::Null();
  EXPECT_EQ(&null, &PerfCounter::Null());
  {
    // Entering and updating the null counter leaves no trace: section A does not even get a row in
    // the report.
    auto desc = null.Enter("A");
    null.Update();
  }
  EXPECT_EQ(null.BuildResult(), "name,Fullname,Total,Self,Count,Avg\nroot,root,0,0,0,0\n");
}

TEST_F(PerfCounterTest, NestedSectionsGetFullNamesAndAreReusedByName) {
  {
    // Handles are destroyed in reverse, so b leaves before a. A lasts 10.25 + 15.5 = 25.75 ms here
    // and 4.5 ms below, 30.25 in all over 2 entries, which gives the average 15.125. Total is cut
    // to 30. Self is taken from the cut totals, 30 - 15 = 15, where the exact times would give
    // 14.75.
    auto a = counter.Enter("A");
    Advance(10.25);
    auto b = counter.Enter("B");
    Advance(15.5);
  }
  Measure("A", 4.5);
  EXPECT_EQ(counter.BuildResult(),
            "name,Fullname,Total,Self,Count,Avg\n"
            "root,root,0,-30,0,0\n"
            "A,root/A,30,15,2,15.125\n"
            "B,root/A/B,15,15,1,15.5\n");
}

TEST_F(PerfCounterTest, RootSelfIsMinusTheTopLevelTotals) {
  Measure("Battle", 25.9);
  Measure("UI", 0.4);
  // Measuring alone does not hand the root to the strategy; the pointer is read again after
  // Update.
  const Section* root = strategy->lastRoot;
  EXPECT_EQ(root, nullptr);
  counter.Update();
  root = strategy->lastRoot;
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetTotal(), 0);
  // The root has no time of its own, so its self is 0 minus its children's whole totals: 25.9
  // counts as 25 and 0.4 as 0, giving -25. Adding the exact times first would give 26.3 and so
  // -26.
  EXPECT_EQ(root->GetSelf(), -25);
  ASSERT_EQ(root->GetChilds().size(), 2u);
  EXPECT_EQ(root->GetChilds()[0]->GetFullname(), "root/Battle");
  EXPECT_EQ(root->GetChilds()[1]->GetTotal(), 0);
}

TEST_F(PerfCounterTest, AveragesUseTheInvariantCultureUnderADecimalComma) {
  // French writes 1.5 as "1,5", and that comma would split the average into two columns of the
  // report.
  Sys::CultureScope culture("fr-FR");
  Measure("A", 1.5);
  EXPECT_EQ(counter.BuildResult(), "name,Fullname,Total,Self,Count,Avg\nroot,root,0,-1,0,0\nA,root/A,1,1,1,1.5\n");
}

// The inner F becomes a child of the outer F with its own row, root/F/F, so its time is not added
// twice to one section.
TEST_F(PerfCounterTest, RecursionNestsOneLevelPerDepth) {
  {
    auto outer = counter.Enter("F");
    auto inner = counter.Enter("F");
    Advance(2);
  }
  EXPECT_NE(counter.BuildResult().find("F,root/F/F,2,2,1,2\n"), std::string::npos);
}

TEST_F(PerfCounterTest, DisposingTwiceLeavesOnce) {
  auto outer = counter.Enter("Outer");
  auto inner = counter.Enter("Inner");
  Advance(3);
  inner.Dispose();
  inner.Dispose();  // would otherwise leave Outer here
  Advance(4);
  // The move hands the open section to the new handle. Disposing the old one must then do nothing,
  // and Outer is left once, through moved.
  PerfCounter::SectionEnterDesc moved = std::move(outer);
  outer.Dispose();  // moved from: empty
  moved.Dispose();
  EXPECT_TRUE(output->lines.empty());
  // Outer lasts 3 + 4 = 7 ms, of which Inner took 3, so self is 4. Had the second Dispose of Inner
  // left Outer, the last 4 ms would be lost and a later leave would have logged a line.
  EXPECT_NE(counter.BuildResult().find("Outer,root/Outer,7,4,1,7\n"), std::string::npos);
  // Two copies of a handle would each leave the same section, so the type may only be moved.
  static_assert(!std::is_copy_constructible_v<PerfCounter::SectionEnterDesc>);
  static_assert(!std::is_copy_assignable_v<PerfCounter::SectionEnterDesc>);
}

TEST_F(PerfCounterTest, LeavingWithNothingOpenLogsStackIsEmpty) {
  auto a = counter.Enter("A");
  counter.SetStrategy(strategy);  // drops the open section
  // The handle does not know that its section was dropped; its leave finds an empty stack, which
  // is logged and not raised.
  a.Dispose();
  EXPECT_EQ(output->lines, (std::vector<RecordedLine>{{std::nullopt, "Stack is empty", 0, 0}}));
}

TEST_F(PerfCounterTest, UpdateWarnsAboutOpenSectionsAndDropsThem) {
  auto a = counter.Enter("A");
  auto b = counter.Enter("B");
  Advance(5);
  counter.Update();
  // The 2 in the message is the number of sections still open, A and B.
  EXPECT_EQ(output->lines, (std::vector<RecordedLine>{{std::nullopt, "[PerfCounter] stack is not empty 2", 1, 0}}));
  EXPECT_EQ(strategy->updates, 1);
  // Dropped unleft: no time, and leaving them later finds an empty stack.
  EXPECT_EQ(counter.BuildResult(),
            "name,Fullname,Total,Self,Count,Avg\nroot,root,0,0,0,0\nA,root/A,0,0,1,0\nB,root/A/B,0,0,1,0\n");
  b.Dispose();
  EXPECT_EQ(output->lines.back().str, "Stack is empty");
}

TEST_F(PerfCounterTest, OffCountsNothingAndUpdatesNothing) {
  // While the strategy is off, Enter does not create the section: the report has no row for A, and
  // Update does not reach the strategy.
  strategy->active = false;
  EXPECT_FALSE(counter.IsActive());
  {
    auto a = counter.Enter("A");
    Advance(9);
  }
  counter.Update();
  EXPECT_EQ(strategy->updates, 0);
  EXPECT_EQ(counter.BuildResult(), "name,Fullname,Total,Self,Count,Avg\nroot,root,0,0,0,0\n");
}

TEST_F(PerfCounterTest, SetStrategyClearsFiguresButKeepsSections) {
  Measure("A", 8);
  // Changing the strategy, even to none, zeroes totals and counts, but the row for A remains.
  counter.SetStrategy(nullptr);
  EXPECT_FALSE(counter.IsActive());
  EXPECT_EQ(counter.BuildResult(), "name,Fullname,Total,Self,Count,Avg\nroot,root,0,0,0,0\nA,root/A,0,0,0,0\n");
}

// One run of two top-level sections, and whether it should be reported.
struct PeakCase {
  const char* name;
  double firstMs;
  double secondMs;
  bool peak;
};
KETTA_CASE_PRINTS_NAME(PeakCase)

class PeakDetectTest : public PerfCounterTest, public ::testing::WithParamInterface<PeakCase> {};

// The limit 0.0165 s is 16.5 ms, yet 16.4 ms is reported. The cases fit a comparison in whole
// milliseconds: the limit becomes 16, 16.4 becomes 16 and reaches it, and 15.9 becomes 15 and does
// not.
TEST_P(PeakDetectTest, ReportsATopLevelSectionAtTheLimit) {
  int calls = 0;
  std::string seen;
  // The report has to be built inside the callback, because the figures are cleared by the time
  // Update returns. The callback refers to locals of this test, so no update may run after they
  // end.
  counter.SetStrategy(std::make_shared<PerfStrategyPeakDetect>(0.0165f, [&](Section& root) {
    ++calls;
    seen = root.BuildResult();
  }));
  EXPECT_TRUE(counter.IsActive());
  Measure("A", GetParam().firstMs);
  Measure("B", GetParam().secondMs);
  counter.Update();
  EXPECT_EQ(calls, GetParam().peak ? 1 : 0);
  if (GetParam().peak) {
    // A total of 16 stands between commas; the average 16.4 would not match this text.
    EXPECT_NE(seen.find(",16,"), std::string::npos) << seen;
  }
  // Cleared either way: the next update measures afresh.
  EXPECT_EQ(counter.BuildResult().find(",16,"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Limits, PeakDetectTest,
                         ::testing::Values(PeakCase{"At16Point4", 16.4, 1, true},
                                           PeakCase{"At15Point9", 15.9, 1, false},
                                           PeakCase{"SecondSection", 2, 16.0, true}),
                         ketta::test::CaseName());

TEST_F(PerfCounterTest, PeakDetectWithoutCallbackStillClears) {
  // The 5 ms section is well over the 1 ms limit, so the update does reach the point where the
  // absent callback would be called.
  counter.SetStrategy(std::make_shared<PerfStrategyPeakDetect>(0.001f, nullptr));
  Measure("A", 5);
  counter.Update();
  EXPECT_EQ(counter.BuildResult(), "name,Fullname,Total,Self,Count,Avg\nroot,root,0,0,0,0\nA,root/A,0,0,0,0\n");
}

TEST_F(PerfCounterTest, TimeStrategyCountsUntilItsEnd) {
  // A period of zero length is still active at its own end and stops with the first 100 ns after
  // it.
  counter.SetStrategy(std::make_shared<PerfStrategyTime>(0.0f));
  EXPECT_TRUE(counter.IsActive());
  Advance(0.0001);
  EXPECT_FALSE(counter.IsActive());

  // A new strategy starts a new period. 400 + 600 = 1000 ms brings the clock exactly to its end,
  // which still counts as active.
  counter.SetStrategy(std::make_shared<PerfStrategyTime>(1.0f));
  Measure("A", 400);
  counter.Update();
  Measure("A", 600);
  EXPECT_TRUE(counter.IsActive());
  counter.Update();  // figures add up over the period
  EXPECT_NE(counter.BuildResult().find("A,root/A,1000,1000,2,500\n"), std::string::npos);
  Advance(0.0001);
  EXPECT_FALSE(counter.IsActive());
}

}  // namespace
