// Handles reused by the pool, names, loops that outlive their handle's use, and churn.
#include <cmath>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "GlobalCoroutineManager/GlobalCoroutine.h"
#include "GlobalCoroutineManager/GlobalCoroutineManager.h"
#include "LibTestSupport.h"

namespace {

using Tovra::Routine;

Routine Counts(int& steps) {
  for (;;) {
    ++steps;
    co_yield nullptr;
  }
}

Routine WaitsThenCounts(int& steps) {
  co_yield Tovra::WaitForSeconds{1};
  for (;;) {
    ++steps;
    co_yield nullptr;
  }
}

Routine OneStep() { co_yield nullptr; }

Routine DestroysItsOwnHandle(std::shared_ptr<GlobalCoroutine>& self, int& live) {
  Probe probe(live);
  co_yield nullptr;
  self->Destroy();
  co_return;
}

Routine FlushesItsOwnHandle(std::shared_ptr<GlobalCoroutine>& self, int& after) {
  co_yield nullptr;
  self->Flush();
  ++after;
  co_yield nullptr;
  ++after;
}

// Flushes its handle inside its second step and gets a new one (the pool's same handle and
// state) for `next` before it yields.
Routine HandsOutItsState(std::shared_ptr<GlobalCoroutine>& self, std::shared_ptr<GlobalCoroutine>& next, int& mine,
                         int& theirs) {
  co_yield nullptr;
  ++mine;
  self->Flush();
  next = GlobalCoroutine::Get(Shared(Counts(theirs)));
  co_yield nullptr;
  ++mine;
}

// Counts its steps, and in the second one acts on its own handle before it yields.
Routine ActsOnItsHandle(std::shared_ptr<GlobalCoroutine>& self, void (*act)(GlobalCoroutine&), int& steps) {
  for (;;) {
    if (++steps == 2) act(*self);
    co_yield nullptr;
  }
}

class GlobalCoroutineFaultsTest : public SceneTest {};

TEST_F(GlobalCoroutineFaultsTest, APooledHandleCarriesNothingOfItsPreviousUser) {
  int steps = 0;
  int oldCalls = 0;
  auto h = GlobalCoroutine::Get(Shared(Counts(steps)));
  h->Finished.Add([&](bool) { ++oldCalls; });
  h->flushAtFinish = false;
  h->Pause();
  h->Reset();
  h->Flush();

  int fresh = 0;
  auto again = GlobalCoroutine::Get(Shared(OneStep()));
  ASSERT_EQ(again, h);  // the pool hands out its last handle
  EXPECT_FALSE(again->Paused());
  EXPECT_TRUE(again->flushAtFinish);
  again->Finished.Add([&](bool manual) { fresh += manual ? 10 : 1; });
  Frames(3);
  // Not paused, no restart raised on the timed-less routine, the old subscriber silent.
  EXPECT_EQ(fresh, 1);
  EXPECT_EQ(oldCalls, 0);
  EXPECT_TRUE(again->GetFlushed());
  EXPECT_EQ(steps, 0);
}

TEST_F(GlobalCoroutineFaultsTest, AHandleItsCallerLetGoStillEndsAndGoesBackToThePool) {
  int steps = 0;
  std::vector<float> values;
  std::weak_ptr<GlobalCoroutine> counted = GlobalCoroutine::Get(Shared(Counts(steps)));
  std::weak_ptr<GlobalCoroutine> timed = GlobalCoroutine::Get([&](float t) { values.push_back(t); }, 0.2f);
  Frames(4);
  EXPECT_EQ(steps, 4);
  EXPECT_EQ(values.size(), 3u);
  ASSERT_FALSE(timed.expired());
  EXPECT_TRUE(timed.lock()->GetFlushed());
  ASSERT_FALSE(counted.expired());
  counted.lock()->Flush();
}

TEST_F(GlobalCoroutineFaultsTest, ANameIsForgottenWhenItsHandleGoesBackToThePool) {
  int mine = 0, theirs = 0, named = 0;
  auto h = GlobalCoroutine::Get(Shared(Counts(mine)), "faults-name");
  h->Flush();
  auto someoneElse = GlobalCoroutine::Get(Shared(Counts(theirs)));
  ASSERT_EQ(someoneElse, h);
  auto byName = GlobalCoroutine::Get(Shared(Counts(named)), "faults-name");
  EXPECT_NE(byName, someoneElse);
  Frames(2);
  EXPECT_EQ(theirs, 2);
  EXPECT_EQ(named, 2);
  EXPECT_EQ(mine, 0);
  // Flushing the other user's handle leaves the name with its own handle.
  someoneElse->Flush();
  EXPECT_EQ(GlobalCoroutine::Get(Shared(OneStep()), "faults-name", false, false), byName);
  byName->Flush();
}

TEST_F(GlobalCoroutineFaultsTest, ANameEndedByItselfIsForgottenToo) {
  auto h = GlobalCoroutine::Get(Shared(OneStep()), "faults-ended");
  Frames(3);
  ASSERT_TRUE(h->GetFlushed());
  int steps = 0;
  auto next = GlobalCoroutine::Get(Shared(Counts(steps)), "faults-ended");
  EXPECT_FALSE(next->GetFlushed());
  Frames(1);
  EXPECT_EQ(steps, 1);
  next->Flush();
}

TEST_F(GlobalCoroutineFaultsTest, OneStatesRoutineStepsOncePerFrameWhateverStartedIt) {
  std::vector<int> perFrame;
  int calls = 0;
  auto count = [&](float) { ++calls; };
  // A named timed get overridden while its loop runs, and a second Start.
  auto h = GlobalCoroutine::Get(count, 10.0f, "faults-twice");
  Frames(1);
  GlobalCoroutine::Get(count, 10.0f, "faults-twice");
  h->Start();
  for (int i = 0; i < 5; ++i) {
    calls = 0;
    Frames(1);
    perFrame.push_back(calls);
  }
  EXPECT_EQ(perFrame, (std::vector<int>{1, 1, 1, 1, 1}));
  h->Flush();
}

TEST_F(GlobalCoroutineFaultsTest, ALoopFlushedDuringAWaitDoesNotStepTheNextUsersRoutine) {
  int first = 0, second = 0, finished = 0;
  auto h = GlobalCoroutine::Get(Shared(WaitsThenCounts(first)));
  Frames(1);  // waiting for one second
  h->Flush();
  auto again = GlobalCoroutine::Get(Shared(Counts(second)));
  ASSERT_EQ(again, h);
  again->Finished.Add([&](bool) { ++finished; });
  Frames(20);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 20);
  EXPECT_EQ(finished, 0);
  again->Flush();
}

TEST_F(GlobalCoroutineFaultsTest, AHandleMayDestroyOrFlushItselfInsideItsStep) {
  int live = 0, after = 0, finished = 0;
  std::shared_ptr<GlobalCoroutine> destroys, flushes;
  destroys = GlobalCoroutine::Get(Shared(DestroysItsOwnHandle(destroys, live)));
  flushes = GlobalCoroutine::Get(Shared(FlushesItsOwnHandle(flushes, after)));
  destroys->Finished.Add([&](bool) { ++finished; });
  flushes->Finished.Add([&](bool) { ++finished; });
  Frames(4);
  EXPECT_EQ(live, 0);
  EXPECT_EQ(after, 1);  // the step that flushed runs to its yield, and no further
  EXPECT_EQ(finished, 0);
  EXPECT_FALSE(destroys->GetFlushed());
  EXPECT_TRUE(flushes->GetFlushed());
}

TEST_F(GlobalCoroutineFaultsTest, AStateHandedOutInsideItsRoutinesStepStepsOnlyItsNewRoutine) {
  int mine = 0, theirs = 0, oldFinished = 0;
  std::shared_ptr<GlobalCoroutine> h, next;
  h = GlobalCoroutine::Get(Shared(HandsOutItsState(h, next, mine, theirs)));
  h->Finished.Add([&](bool) { ++oldFinished; });
  std::vector<int> perFrame;
  for (int i = 0; i < 5; ++i) {
    Frames(1);
    perFrame.push_back(theirs);
  }
  ASSERT_EQ(next, h);
  // The old routine never steps again; the new one from the frame after its get, once a frame.
  EXPECT_EQ(mine, 1);
  EXPECT_EQ(perFrame, (std::vector<int>{0, 0, 1, 2, 3}));
  EXPECT_EQ(oldFinished, 0);
  next->Flush();
}

TEST_F(GlobalCoroutineFaultsTest, ARoutineThatActsOnItsOwnHandleMidStepIsHonouredAtItsNextStep) {
  struct Case {
    const char* name;
    void (*act)(GlobalCoroutine&);
    int steps;
    const char* finished;
  };
  const Case cases[] = {
      {"stop", [](GlobalCoroutine& h) { h.Stop(); }, 2, "manual"},
      {"pause", [](GlobalCoroutine& h) { h.Pause(); }, 2, ""},
      {"destroy", [](GlobalCoroutine& h) { h.Destroy(); }, 2, ""},
      {"start again", [](GlobalCoroutine& h) { h.Start(); }, 5, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int steps = 0;
    std::string finished;
    std::shared_ptr<GlobalCoroutine> h;
    h = GlobalCoroutine::Get(Shared(ActsOnItsHandle(h, c.act, steps)));
    h->flushAtFinish = false;
    h->Finished.Add([&](bool manual) { finished += manual ? "manual" : "ended"; });
    Frames(5);
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(finished, c.finished);
    h->Flush();
  }
}

TEST_F(GlobalCoroutineFaultsTest, ARoutineReplacedUnderARunningLoopStepsFromTheNextFrame) {
  int first = 0, second = 0;
  auto one = Shared(Counts(first));
  auto state = GlobalCoroutineManager::CreateTask(one);
  state->Start();
  Frames(3);
  state->coroutine = Shared(Counts(second));
  Frames(2);
  EXPECT_EQ(first, 3);
  EXPECT_EQ(second, 2);
  // Back to the first: it goes on where it left off.
  state->coroutine = one;
  Frames(1);
  EXPECT_EQ(first, 4);
  EXPECT_EQ(second, 2);
  state->Retire();
}

TEST_F(GlobalCoroutineFaultsTest, SquareAndCircularStartNeverSeeANegativeProgress) {
  // Starts at many frame times, some of which round the first progress below 0.
  constexpr float kTotal = 0.3f;
  bool roundedBelowZero = false;
  std::vector<float> firsts;
  for (int start = 0; start < 200; ++start) {
    for (auto type : {InterpolationType::Square, InterpolationType::CircularStart}) {
      auto values = std::make_shared<std::vector<float>>();
      GlobalCoroutine::Get([values](float t) { values->push_back(t); }, kTotal, type);
      Frames(1);
      ASSERT_FALSE(values->empty());
      firsts.push_back(values->front());
      const float at = Tovra::Time::time();
      const float end = at + kTotal;
      if (1.0f - (end - at) / kTotal < 0) roundedBelowZero = true;
    }
  }
  EXPECT_TRUE(roundedBelowZero) << "no start time exercised the rounding";
  for (float f : firsts) {
    EXPECT_FALSE(std::isnan(f));
    EXPECT_GE(f, 0.0f);
  }
}

TEST_F(GlobalCoroutineFaultsTest, ChurnReusesTheSameHandles) {
  // 1,000 gets and flushes per frame for 1,000 frames: the pool stops growing after the first.
  std::unordered_set<GlobalCoroutine*> seen;
  std::size_t afterFirstFrame = 0;
  std::vector<std::shared_ptr<GlobalCoroutine>> live;
  live.reserve(1000);
  for (int frame = 0; frame < 1000; ++frame) {
    for (int i = 0; i < 1000; ++i) {
      auto h = GlobalCoroutine::Get(Shared(OneStep()));
      seen.insert(h.get());
      live.push_back(std::move(h));
    }
    for (auto& h : live) h->Flush();
    live.clear();
    Frames(1);
    if (frame == 0) afterFirstFrame = seen.size();
  }
  EXPECT_LE(afterFirstFrame, 1001u);
  EXPECT_EQ(seen.size(), afterFirstFrame);
}

}  // namespace
