/*
 * Checks how coroutine tasks run on the engine's frame loop: when they start, in which frame a
 * delay resumes them, and how results, exceptions and cancellation reach an awaiting task or a
 * caller of GetResult. Small coroutines write "label@frame" entries to a trace, and the tests
 * compare these with the expected frame numbers after stepping the loop. The coroutines hold the
 * trace and the flags by reference, so these have to outlive the task.
 */
#include "Tovra/Task.h"

#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "ExpectRaises.h"

namespace {

using Tovra::Delay;
using Tovra::Task;

// Counts living instances through a reference, which lets a test see when a coroutine's locals
// have been destroyed.
struct Probe {
  explicit Probe(int& live) : live(live) { ++live; }
  ~Probe() { --live; }
  int& live;
};

Task<int> AfterDelay(int ms, Sys::CancellationToken ct, std::vector<std::string>& trace) {
  trace.push_back("start@" + std::to_string(Tovra::Time::frameCount()));
  co_await Delay(ms, ct);
  trace.push_back("resumed@" + std::to_string(Tovra::Time::frameCount()));
  co_return ms;
}

// The second wait starts only after the first has resumed: 250 ms end in frame 1, and the 500 ms
// begun there end in frame 3.
Task<int> Sum(std::vector<std::string>& trace) {
  int a = co_await AfterDelay(250, {}, trace);
  int b = co_await AfterDelay(500, {}, trace);
  co_return a + b;
}

Task<> Fails() {
  co_await Delay(250);
  throw Sys::FormatException("bad");
}

Task<std::string> CatchesInner() {
  try {
    co_await Fails();
  } catch (const Sys::FormatException& e) {
    co_return std::string("caught ") + e.Message();
  }
  co_return std::string("not raised");
}

Task<> Dropped(int& live, bool& finished) {
  Probe probe(live);
  co_await Delay(500);
  finished = true;
}

Task<int> Immediate() { co_return 7; }

Task<int> AwaitsCompleted(std::vector<std::string>& trace) {
  // The same task is awaited twice and must give 7 both times, so an await has to leave the result
  // in place.
  auto done = Immediate();
  int v = co_await done;
  trace.push_back("same frame@" + std::to_string(Tovra::Time::frameCount()));
  co_return v + co_await done;
}

class TaskTest : public EngineTest {
 protected:
  std::vector<std::string> trace_;
};

TEST_F(TaskTest, StartsEagerlyAndResumesInTheUpdateStepOfALaterFrame) {
  // Frames last 0.25 s: a 500 ms wait parked before frame 1 is over in frame 2.
  auto task = AfterDelay(500, {}, trace_);
  EXPECT_EQ(trace_, (std::vector<std::string>{"start@0"}));
  EXPECT_FALSE(task.IsCompleted());
  EXPECT_RAISES(task.GetResult(), Sys::InvalidOperationException, "The task has not completed yet.");
  RunUntilDone(task);
  EXPECT_EQ(trace_, (std::vector<std::string>{"start@0", "resumed@2"}));
  EXPECT_EQ(task.GetResult(), 500);
}

TEST_F(TaskTest, AwaitedTasksHandTheirResultsOn) {
  auto task = Sum(trace_);
  RunUntilDone(task);
  EXPECT_EQ(task.GetResult(), 750);
  EXPECT_EQ(trace_, (std::vector<std::string>{"start@0", "resumed@1", "start@1", "resumed@3"}));
  std::vector<std::string> trace;
  auto completed = AwaitsCompleted(trace);
  ASSERT_TRUE(completed.IsCompleted());
  EXPECT_EQ(completed.GetResult(), 14);
  EXPECT_EQ(trace, (std::vector<std::string>{"same frame@3"}));
}

TEST_F(TaskTest, DelayFollowsTheTimeScaleAndCountsRealTimeAtScaleZero) {
  struct Case {
    float scale;
    int frames;
  };
  // A 0.25 s frame counts as 125 ms at scale 0.5, so 500 ms take 4 frames; at scale 2 it counts as
  // 500 ms, so one is enough. At scale 0 the frames count at their real length, which makes 2.
  for (const Case& c : {Case{0.5f, 4}, Case{2.0f, 1}, Case{0.0f, 2}}) {
    Tovra::Time::set_timeScale(c.scale);
    std::vector<std::string> trace;
    int start = Tovra::Time::frameCount();
    auto task = AfterDelay(500, {}, trace);
    RunUntilDone(task);
    EXPECT_EQ(trace.back(), "resumed@" + std::to_string(start + c.frames)) << "scale " << c.scale;
  }
  // The scale is global state, so it is put back for whatever runs next.
  Tovra::Time::set_timeScale(1);
}

TEST_F(TaskTest, DelayObservesItsToken) {
  Sys::CancellationTokenSource before;
  before.Cancel();
  auto early = AfterDelay(500, before.Token(), trace_);
  ASSERT_TRUE(early.IsFaulted());
  EXPECT_RAISES(early.GetResult(), Sys::OperationCanceledException, "The operation was canceled.");

  Sys::CancellationTokenSource during;
  auto late = AfterDelay(5000, during.Token(), trace_);
  // Two frames cover only 500 of the 5000 ms, so the token alone can end this wait.
  Frames(2);
  EXPECT_FALSE(late.IsCompleted());
  during.Cancel();
  Frames(1);
  ASSERT_TRUE(late.IsFaulted());
  EXPECT_RAISES(late.GetResult(), Sys::OperationCanceledException, "The operation was canceled.");
  EXPECT_EQ(Tovra::TaskScheduler::waiting(), 0);
  EXPECT_RAISES(Delay(-1), Sys::ArgumentException, "The delay must not be negative.", "millisecondsDelay");
}

TEST_F(TaskTest, ErrorsReachTheAwaitingTask) {
  auto task = CatchesInner();
  RunUntilDone(task);
  EXPECT_EQ(task.GetResult(), "caught bad");
  auto failing = Fails();
  RunUntilDone(failing);
  EXPECT_RAISES(failing.GetResult(), Sys::FormatException, "bad");
}

TEST_F(TaskTest, ADroppedTaskRunsToItsEndAndReleasesItsFrame) {
  int live = 0;
  bool finished = false;
  // The returned task is discarded at the end of this statement while the coroutine is still
  // waiting, so its frame has to live on without an owner.
  Dropped(live, finished);
  EXPECT_EQ(live, 1);
  Frames(2);
  EXPECT_TRUE(finished);
  EXPECT_EQ(live, 0);
}

}  // namespace
