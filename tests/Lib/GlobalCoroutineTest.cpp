/*
 * Exercises routine handles from their get to their return to the pool, one simulated frame of 0.1
 * s at a time. A test wraps a small routine in a handle, advances the clock with Frames, and
 * compares the marks left in the trace, where "s0@1" is the mark s0 made on frame 1. The usual
 * path is a get that starts a loop on a host object, steps from the next frame on, one Finished
 * call, then a flush into the pool. Since handles are reused, tests whose loop would go on flush
 * their handle at the end.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ExpectRaises.h"
#include "GlobalCoroutineManager/GlobalCoroutine.h"
#include "GlobalCoroutineManager/GlobalCoroutineManager.h"
#include "LibTestSupport.h"
#include "Sys/Exception.h"
#include "Tovra/Object.h"

namespace {

using Tovra::Routine;

// Yields after the last mark too, so a count of 2 needs three steps: marks on frames 1 and 2, the
// end on frame 3. The name is taken by value so that the suspended routine owns it; the trace is a
// reference and has to outlive the routine.
Routine Steps(Trace& t, std::string name, int count) {
  for (int i = 0; i < count; ++i) {
    t(name + std::to_string(i));
    co_yield nullptr;
  }
}

// Counts before it returns, so the counter tells whether the body was entered at all.
Routine EndsAtOnce(int& steps) {
  ++steps;
  co_return;
}

Routine WaitsFiveSeconds(Trace& t) {
  t("wait");
  co_yield Tovra::WaitForSeconds{5};
  t("after");
  co_yield nullptr;
  t("end");
}

// The loop has no end, so the probe's destructor can run only when the suspended routine itself is
// destroyed.
Routine Forever(Trace& t, int& live) {
  Probe probe(live);
  for (int i = 0;; ++i) {
    t("f" + std::to_string(i));
    co_yield nullptr;
  }
}

Routine Inner(Trace& t) {
  t("inner");
  co_yield nullptr;
  t("inner-end");
}

// Yields another routine instead of a wait: the inner one's first step falls in the same frame as
// the "outer" mark, and this one goes on in the frame in which the inner one ends.
Routine Outer(Trace& t) {
  t("outer");
  co_yield Inner(t);
  t("outer-end");
}

// The yield puts the throw in the second step, so the error comes out of a loop that has already
// run for a frame.
Routine Fails() {
  co_yield nullptr;
  throw Sys::InvalidOperationException("broken step");
}

// Adds nothing to Behaviour; it only gives tests a host other than the shared one.
class Host : public Tovra::Behaviour {};

// Holds the trace and the list of Finished calls as members, because routines and subscribers keep
// references to them across frames.
class GlobalCoroutineTest : public SceneTest {
 protected:
  // Records the handle's Finished calls.
  static void Watch(const std::shared_ptr<GlobalCoroutine>& h, std::vector<bool>& finished) {
    // True stands for a manual end, such as Stop, and false for a routine that ran out by itself.
    // The vector is captured by reference and must live as long as the subscription.
    h->Finished.Add([&finished](bool manual) { finished.push_back(manual); });
  }
  Trace t_;
  std::vector<bool> finished_;
};

// The get marks the handle as running, yet the trace stays empty until a frame passes. Two marks
// take frames 1 and 2; frame 3 finds the end, calls Finished(false) and flushes the handle.
TEST_F(GlobalCoroutineTest, GetRunsAtOnceAndTheRoutineStepsFromTheNextFrame) {
  auto h = GlobalCoroutine::Get(Shared(Steps(t_, "s", 2)));
  Watch(h, finished_);
  EXPECT_TRUE(h->Running());
  EXPECT_TRUE(t_.steps.empty());
  ASSERT_NE(GlobalCoroutineManager::singleton(), nullptr);
  EXPECT_EQ(GlobalCoroutineManager::singleton()->gameObject()->name(), "TaskManager");
  Frames(3);
  EXPECT_EQ(t_.steps, (std::vector<std::string>{"s0@1", "s1@2"}));
  EXPECT_EQ(finished_, (std::vector<bool>{false}));
  EXPECT_TRUE(h->GetFlushed());
}

// Two frames pass before Start, so the first mark carries frame 3 and not frame 1.
TEST_F(GlobalCoroutineTest, WithoutAutoStartNothingRunsUntilStart) {
  auto h = GlobalCoroutine::Get(Shared(Steps(t_, "s", 1)), false);
  EXPECT_FALSE(h->Running());
  Frames(2);
  EXPECT_TRUE(t_.steps.empty());
  h->Start();
  EXPECT_TRUE(h->Running());
  Frames(1);
  EXPECT_EQ(t_.steps, (std::vector<std::string>{"s0@3"}));
}

TEST_F(GlobalCoroutineTest, ARoutineEndingAtItsFirstStepFinishesOnTheNextFrame) {
  int steps = 0;
  auto h = GlobalCoroutine::Get(Shared(EndsAtOnce(steps)));
  Watch(h, finished_);
  EXPECT_EQ(steps, 0);
  Frames(1);
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(finished_, (std::vector<bool>{false}));
  EXPECT_TRUE(h->GetFlushed());
  EXPECT_FALSE(h->Running());
}

TEST_F(GlobalCoroutineTest, StopDuringAWaitEndsAtTheEndOfTheWait) {
  auto h = GlobalCoroutine::Get(Shared(WaitsFiveSeconds(t_)));
  Watch(h, finished_);
  Frames(1);  // time 0.1: the routine waits until 5.1
  h->Stop();
  EXPECT_FALSE(h->Running());
  // Frame 50 is at time 5.0, still inside the wait. The two frames after it cover 5.1 and 5.2, so
  // the check does not hang on which side of 5.1 the rounded clock falls.
  Frames(49);  // up to time 5.0
  EXPECT_TRUE(finished_.empty());
  Frames(2);
  EXPECT_EQ(finished_, (std::vector<bool>{true}));
  // No "after" mark: the stopped routine is not stepped again once its wait is over.
  EXPECT_EQ(t_.steps, (std::vector<std::string>{"wait@1"}));
  EXPECT_TRUE(h->GetFlushed());
}

TEST_F(GlobalCoroutineTest, PauseHoldsTheRoutineAndStopWhilePausedEndsOnTheNextFrame) {
  int live = 0;
  auto h = GlobalCoroutine::Get(Shared(Forever(t_, live)));
  Watch(h, finished_);
  Frames(1);
  h->Pause();
  EXPECT_TRUE(h->Paused());
  Frames(3);
  EXPECT_EQ(t_.steps, (std::vector<std::string>{"f0@1"}));
  // A stop has to get through a pause: the loop ends on the next frame with a manual Finished, and
  // the routine gets no further step, so the trace keeps its single mark.
  h->Stop();
  Frames(1);
  EXPECT_EQ(finished_, (std::vector<bool>{true}));
  EXPECT_EQ(t_.steps.size(), 1u);
}

TEST_F(GlobalCoroutineTest, UnpauseGoesOn) {
  int live = 0;
  auto h = GlobalCoroutine::Get(Shared(Forever(t_, live)));
  Frames(1);
  h->Pause();
  Frames(2);
  h->Unpause();
  Frames(1);
  // Frames 2 and 3 are held, and the routine then goes on from its own counter: f1 on frame 4,
  // neither f0 again nor f3.
  EXPECT_EQ(t_.steps, (std::vector<std::string>{"f0@1", "f1@4"}));
  h->Flush();
}

TEST_F(GlobalCoroutineTest, DestroyEndsAtOnceWithoutFinishedAndKeepsTheHandleOutOfThePool) {
  int live = 0;
  auto h = GlobalCoroutine::Get(Shared(Forever(t_, live)));
  Watch(h, finished_);
  Frames(2);
  h->Destroy();
  EXPECT_FALSE(h->Running());
  Frames(3);
  EXPECT_TRUE(finished_.empty());
  EXPECT_FALSE(h->GetFlushed());
  EXPECT_EQ(t_.steps.size(), 2u);
  // The pool does not hand it out: a new get is another handle.
  auto other = GlobalCoroutine::Get(Shared(Steps(t_, "o", 1)));
  // The test still holds h, so a new handle cannot land on its address by chance; inequality
  // really means another handle.
  EXPECT_NE(other, h);
}

TEST_F(GlobalCoroutineTest, WithoutFlushAtFinishTheHandleStaysWithItsCaller) {
  // Created without auto start so that flushAtFinish is already off when the loop begins.
  auto h = GlobalCoroutine::Get(Shared(Steps(t_, "s", 1)), false);
  h->flushAtFinish = false;
  Watch(h, finished_);
  h->Start();
  Frames(3);
  EXPECT_EQ(finished_, (std::vector<bool>{false}));
  EXPECT_FALSE(h->Running());
  EXPECT_FALSE(h->GetFlushed());
}

TEST_F(GlobalCoroutineTest, TheRoutinesWaitsPassThrough) {
  auto h = GlobalCoroutine::Get(Shared(Outer(t_)));
  Frames(3);
  EXPECT_EQ(t_.steps, (std::vector<std::string>{"outer@1", "inner@1", "inner-end@2", "outer-end@2"}));
  EXPECT_TRUE(h->GetFlushed());
}

TEST_F(GlobalCoroutineTest, AHostOfTheCallersChoice) {
  auto* host = Tovra::GameObject::Create("own")->AddComponent<Host>();
  auto h = GlobalCoroutine::Get(host, Shared(Steps(t_, "s", 2)));
  Frames(1);
  EXPECT_EQ(t_.steps, (std::vector<std::string>{"s0@1"}));
  EXPECT_TRUE(host->HasRunningCoroutines());
  // Flush takes the loop off its host at once; the check below runs without another frame.
  h->Flush();
  EXPECT_FALSE(host->HasRunningCoroutines());
}

// The handle reports that it is not running, and the refused start leaves neither a Finished call
// nor a line in the log.
TEST_F(GlobalCoroutineTest, AnInactiveHostStartsNothingAndNoFinishedFollows) {
  auto* host = Tovra::GameObject::Create("asleep")->AddComponent<Host>();
  host->gameObject()->SetActive(false);
  auto h = GlobalCoroutine::Get(host, Shared(Steps(t_, "s", 1)));
  Watch(h, finished_);
  EXPECT_FALSE(h->Running());
  Frames(2);
  EXPECT_TRUE(t_.steps.empty());
  EXPECT_TRUE(finished_.empty());
  EXPECT_TRUE(log_.empty());
}

TEST_F(GlobalCoroutineTest, UnloadingTheSharedHostEndsItsLoopsWithoutFinished) {
  int live = 0;
  auto h = GlobalCoroutine::Get(Shared(Forever(t_, live)));
  Watch(h, finished_);
  Frames(1);
  // The shared host goes away with the scene and takes the loop with it. The handle is not told:
  // it still reports Running and stays out of the pool until someone flushes it.
  Tovra::Scene::Active().LoadEmpty();
  Frames(2);
  EXPECT_EQ(t_.steps, (std::vector<std::string>{"f0@1"}));
  EXPECT_TRUE(finished_.empty());
  EXPECT_TRUE(h->Running());
  EXPECT_FALSE(h->GetFlushed());
  // The next use makes a new host.
  auto next = GlobalCoroutine::Get(Shared(Steps(t_, "n", 1)));
  Frames(2);
  EXPECT_EQ(t_.steps.back(), "n0@4");
  EXPECT_TRUE(next->GetFlushed());
  h->Flush();
  // The flush lets go of the suspended routine, which destroys its probe.
  EXPECT_EQ(live, 0);
}

TEST_F(GlobalCoroutineTest, AnErrorInTheRoutineEndsItsLoopWithoutFinished) {
  auto h = GlobalCoroutine::Get(Shared(Fails()));
  Watch(h, finished_);
  Frames(3);
  EXPECT_TRUE(finished_.empty());
  // The error ends the loop but not the handle's state, so Running cannot be used to tell whether
  // a routine is still being stepped.
  EXPECT_TRUE(h->Running());
  EXPECT_FALSE(h->GetFlushed());
  ASSERT_EQ(log_.size(), 1u);
  // Finding the text at position 0 is a prefix test; the log line may go on after the message.
  EXPECT_EQ(log_[0].rfind("E System.InvalidOperationException: broken step", 0), 0u) << log_[0];
}

TEST_F(GlobalCoroutineTest, ResetStartsARestartableRoutineOverAndATimedOneRefuses) {
  // Restartable takes a function that makes the routine, which lets Reset begin again from a new
  // one: the third frame gives r0, not r2.
  auto h = GlobalCoroutine::Get(Shared(Routine::Restartable([this] { return Steps(t_, "r", 5); })));
  Frames(2);
  h->Reset();
  Frames(1);
  EXPECT_EQ(t_.steps, (std::vector<std::string>{"r0@1", "r1@2", "r0@3"}));
  h->Flush();

  auto timed = GlobalCoroutine::Get([](float) {}, 1.0f);
  Frames(1);
  // A timed routine cannot start over. The refusal shows up as one logged error, and the handle
  // keeps running.
  timed->Reset();
  Frames(1);
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0].rfind("E System.NotSupportedException: Specified method is not supported.", 0), 0u) << log_[0];
  EXPECT_TRUE(timed->Running());
}

TEST_F(GlobalCoroutineTest, ALinearTimedCallbackRunsFromZeroToOne) {
  std::vector<float> values;
  std::vector<float> inverted;
  Frames(1);  // start at a frame time T = 0
  GlobalCoroutine::Get([&](float t) { values.push_back(t); }, 0.5f);
  GlobalCoroutine::Get([&](float t) { inverted.push_back(t); }, 0.5f, InterpolationType::Linear, true);
  // The run needs six calls, 0 to 0.5 s in steps of 0.1 s. The spare frames show that no call
  // follows the last.
  Frames(10);
  const std::vector<float> expected{0, 0.2f, 0.4f, 0.6f, 0.8f, 1};
  ASSERT_EQ(values.size(), expected.size());
  ASSERT_EQ(inverted.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(values[i], expected[i], 1e-6) << i;
    EXPECT_NEAR(inverted[i], 1 - expected[i], 1e-6) << i;
  }
  // Values on the way may be off by rounding, but the last call must give the end exactly: 1, or 0
  // when inverted.
  EXPECT_EQ(values.back(), 1.0f);
  EXPECT_EQ(inverted.back(), 0.0f);
}

TEST_F(GlobalCoroutineTest, ATimedCallbackCountsFromItsStart) {
  std::vector<float> values;
  auto h = GlobalCoroutine::Get([&](float t) { values.push_back(t); }, 0.3f, false);
  Frames(5);
  EXPECT_TRUE(values.empty());
  h->Start();
  Frames(5);
  // Progress counts from Start and not from the get: 0.3 s gives four calls, at about 0, 1/3, 2/3
  // and 1. Counted from the get, the five idle frames would have used up the whole time.
  ASSERT_EQ(values.size(), 4u);
  EXPECT_NEAR(values[0], 0, 1e-6);
  EXPECT_EQ(values.back(), 1.0f);
}

TEST_F(GlobalCoroutineTest, ATimedCallbackWithNoTimeCallsOnceWithTheEnd) {
  std::vector<float> values;
  GlobalCoroutine::Get([&](float t) { values.push_back(t); }, 0.0f, InterpolationType::Cubic, true);
  Frames(3);
  // A duration of 0 goes straight to the end value, which inverted is 1 - 1 = 0, and the callback
  // is not called again.
  EXPECT_EQ(values, (std::vector<float>{0.0f}));
}

TEST_F(GlobalCoroutineTest, ATimedGetWithoutACallbackFailsAtItsFirstStep) {
  auto linear = GlobalCoroutine::Get(GlobalCoroutine::CallBack(), 1.0f);
  auto shaped = GlobalCoroutine::Get(GlobalCoroutine::CallBack(), 0.0f, InterpolationType::Cubic, true);
  // An empty callback is accepted by the get; each of the two handles logs its error only once it
  // is stepped.
  EXPECT_TRUE(log_.empty());
  Frames(2);
  ASSERT_EQ(log_.size(), 2u);
  for (const auto& line : log_)
    EXPECT_EQ(line.rfind("E System.NullReferenceException: Object reference not set to an instance of an object.", 0),
              0u)
        << line;
  EXPECT_TRUE(linear->Running());  // the error ended the loop, not the handle
  linear->Flush();
  shaped->Flush();
}

// One name means one handle. The second get swaps routine b into the running loop, which marks b0
// on frame 2; the third passes false, so c is dropped and b goes on with b1.
TEST_F(GlobalCoroutineTest, ANamedGetOverridesOrKeepsTheRoutine) {
  auto first = GlobalCoroutine::Get(Shared(Steps(t_, "a", 10)), "named-override");
  Frames(1);
  auto second = GlobalCoroutine::Get(Shared(Steps(t_, "b", 10)), "named-override");
  EXPECT_EQ(second, first);
  Frames(1);
  auto third = GlobalCoroutine::Get(Shared(Steps(t_, "c", 10)), std::string("named-override"), false);
  EXPECT_EQ(third, first);
  Frames(1);
  EXPECT_EQ(t_.steps, (std::vector<std::string>{"a0@1", "b0@2", "b1@3"}));
  first->Flush();
}

TEST_F(GlobalCoroutineTest, ANamedGetOfTheSameRoutineRestartsIt) {
  // The same shared routine is passed to both gets: under its own name it is restarted, so frame 3
  // marks r0 again.
  auto routine = Shared(Routine::Restartable([this] { return Steps(t_, "r", 10); }));
  auto h = GlobalCoroutine::Get(routine, "named-restart");
  Frames(2);
  EXPECT_EQ(GlobalCoroutine::Get(routine, "named-restart"), h);
  Frames(1);
  EXPECT_EQ(t_.steps, (std::vector<std::string>{"r0@1", "r1@2", "r0@3"}));
  h->Flush();
}

TEST_F(GlobalCoroutineTest, ANamedGetWhoseOverrideEndsTheLoopReportsAManualEnd) {
  auto h = GlobalCoroutine::Get(Shared(Steps(t_, "a", 10)), "named-manual");
  Watch(h, finished_);
  Frames(1);
  // With false as the last argument the override does not carry the loop on with b. The running
  // loop ends on the next frame and reports it as manual.
  GlobalCoroutine::Get(Shared(Steps(t_, "b", 10)), "named-manual", true, false);
  Frames(1);
  EXPECT_EQ(finished_, (std::vector<bool>{true}));
  EXPECT_TRUE(h->GetFlushed());
}

TEST_F(GlobalCoroutineTest, ANullNameOrAHandleWithoutStateIsRefused) {
  // The cast gives the null a type, so that the call resolves to an overload taking a name.
  EXPECT_RAISES(GlobalCoroutine::Get(Shared(Steps(t_, "a", 1)), static_cast<const char*>(nullptr)),
                Sys::ArgumentNullException, "Value cannot be null.", "id");
  EXPECT_RAISES(GlobalCoroutine::Get([](float) {}, 1.0f, static_cast<const char*>(nullptr), InterpolationType::Cubic),
                Sys::ArgumentNullException, "Value cannot be null.", "id");
  GlobalCoroutine bare;
  EXPECT_RAISES(bare.Start(), Sys::NullReferenceException, "Object reference not set to an instance of an object.");
  EXPECT_RAISES(bare.Flush(), Sys::NullReferenceException, "Object reference not set to an instance of an object.");
  EXPECT_RAISES(static_cast<void>(bare.Running()), Sys::NullReferenceException,
                "Object reference not set to an instance of an object.");
}

// A handle built directly starts in its constructor and, once its routine has ended, is pooled
// like any other: the next get returns this very object.
TEST_F(GlobalCoroutineTest, AHandleOfItsOwnJoinsThePoolOnItsFirstFlush) {
  auto own = std::make_shared<GlobalCoroutine>(Shared(Steps(t_, "own", 1)));
  EXPECT_TRUE(own->Running());
  Frames(2);
  EXPECT_EQ(t_.steps, (std::vector<std::string>{"own0@1"}));
  EXPECT_TRUE(own->GetFlushed());
  EXPECT_EQ(GlobalCoroutine::Get(Shared(Steps(t_, "next", 1))), own);
}

}  // namespace
