// Routines stepped by hand and routines that start over.
#include <memory>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "ExpectRaises.h"
#include "Sys/Exception.h"
#include "Tovra/Routine.h"

namespace {

using Tovra::Routine;
using Wait = Tovra::RoutinePromise::Wait;

Routine Child() { co_return; }

// Goes through each kind of wait in turn: a frame, seconds, a nested routine. The probe lives in
// the coroutine's frame, so the live count shows whether that frame still exists. Both arguments
// are references and must outlive the routine.
Routine Mixed(std::vector<std::string>& out, int& live) {
  Probe probe(live);
  out.push_back("a");
  co_yield nullptr;
  out.push_back("b");
  co_yield Tovra::WaitForSeconds{2};
  out.push_back("c");
  co_yield Child();
  out.push_back("d");
}

Routine Fails() {
  co_yield nullptr;
  throw Sys::InvalidOperationException("step failed");
}

TEST(RoutineStep, MoveNextRunsOneStepAndCurrentTellsItsWait) {
  std::vector<std::string> out;
  int live = 0;
  Routine r = Mixed(out, live);
  EXPECT_TRUE(out.empty());  // started suspended
  ASSERT_TRUE(r.MoveNext());
  EXPECT_EQ(r.current().wait, Wait::NextFrame);
  ASSERT_TRUE(r.MoveNext());
  EXPECT_EQ(r.current().wait, Wait::Seconds);
  EXPECT_EQ(r.current().seconds, 2.0f);
  // Stepping by hand waits for nothing: the two seconds are only reported by current(), and the
  // next step follows at once.
  ASSERT_TRUE(r.MoveNext());
  EXPECT_EQ(r.current().wait, Wait::Nested);
  EXPECT_TRUE(r.current().nested.valid());
  // The nested routine is not run here either; the caller would have to do that. This step adds
  // "d" and reaches the end, so there is no further wait to report.
  EXPECT_FALSE(r.MoveNext());
  EXPECT_EQ(out, (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_FALSE(r.MoveNext());
  // A routine that holds nothing also answers false and does not fail.
  EXPECT_FALSE(Routine().MoveNext());
}

TEST(RoutineStep, AnErrorReachesTheCallerAndEndsTheRoutine) {
  Routine r = Fails();
  ASSERT_TRUE(r.MoveNext());
  EXPECT_RAISES(r.MoveNext(), Sys::InvalidOperationException, "step failed");
  // The error leaves the routine finished, so a further MoveNext answers false and does not raise
  // it again.
  EXPECT_TRUE(r.done());
  EXPECT_FALSE(r.MoveNext());
}

// Yields a frame, then seconds, then fails or ends.
class HandWritten final : public Tovra::RoutineSteps {
 public:
  explicit HandWritten(bool fails) : fails_(fails) {}
  // Each call does the work up to one wait, records that wait in yielded and returns true.
  // Returning false means the end, and then yielded is not set.
  bool Step() override {
    switch (step_++) {
      case 0: yielded.yield_value(nullptr); return true;
      case 1: yielded.yield_value(Tovra::WaitForSeconds{3}); return true;
      default:
        if (fails_) throw Sys::InvalidOperationException("by hand");
        return false;
    }
  }

 private:
  bool fails_;
  int step_ = 0;
};

TEST(RoutineStep, AHandWrittenRoutineStepsAsACoroutineDoes) {
  for (bool fails : {false, true}) {
    Routine r(std::make_unique<HandWritten>(fails));
    EXPECT_TRUE(r.valid());
    // Steps written by hand have no coroutine handle, so valid() and not handle() tells whether
    // there is a routine.
    EXPECT_FALSE(r.handle());
    ASSERT_TRUE(r.MoveNext());
    EXPECT_EQ(r.current().wait, Wait::NextFrame);
    ASSERT_TRUE(r.MoveNext());
    EXPECT_EQ(r.current().wait, Wait::Seconds);
    EXPECT_EQ(r.current().seconds, 3.0f);
    EXPECT_FALSE(r.done());
    if (fails) {
      EXPECT_RAISES(r.MoveNext(), Sys::InvalidOperationException, "by hand");
    } else {
      EXPECT_FALSE(r.MoveNext());
    }
    EXPECT_TRUE(r.done());
    EXPECT_FALSE(r.MoveNext());  // an ended one is not stepped again
    EXPECT_RAISES(r.Reset(), Sys::NotSupportedException, "Specified method is not supported.");
  }
  EXPECT_FALSE(Routine(std::unique_ptr<Tovra::RoutineSteps>()).valid());
}

TEST(RoutineStep, OnlyARestartableRoutineStartsOver) {
  std::vector<std::string> out;
  int live = 0;
  Routine plain = Mixed(out, live);
  plain.MoveNext();
  EXPECT_RAISES(plain.Reset(), Sys::NotSupportedException, "Specified method is not supported.");

  // The function given here makes a fresh routine, and Reset calls it again. A plain coroutine has
  // no such function, so its Reset raises.
  Routine again = Routine::Restartable([&] { return Mixed(out, live); });
  again.MoveNext();
  again.MoveNext();
  // One probe belongs to plain, which is still suspended at its first wait, and one to again.
  EXPECT_EQ(live, 2);
  again.Reset();
  EXPECT_EQ(live, 1);  // the old frame went with its locals
  again.MoveNext();
  // The first "a" is from plain, then "a" and "b" from again, and the last "a" from its fresh
  // start.
  EXPECT_EQ(out, (std::vector<std::string>{"a", "a", "b", "a"}));
  // A moved routine keeps the way to start over.
  Routine moved = std::move(again);
  moved.Reset();
  moved.MoveNext();
  EXPECT_EQ(out.back(), "a");
  EXPECT_RAISES(Routine::Restartable(nullptr), Sys::ArgumentNullException, "Value cannot be null.", "make");
}

}  // namespace
