/*
 * Runs coroutines on a Behaviour in a scene and records each step as "name@frame", so a test can
 * check both the order and the frame. StartCoroutine runs a routine up to its first wait, and each
 * later frame resumes those whose wait is over, after the Update calls. Probe counts show when a
 * routine's locals are released by stopping, deactivation, destruction or an error. The same
 * behaviour is then asked of routines written as RoutineSteps classes, including one that lets the
 * host resume an inner coroutine directly.
 */
#include <cstdint>
#include <memory>
#include <utility>

#include "EngineTestSupport.h"
#include "Sys/Exception.h"
#include "Sys/Text.h"
#include "Tovra/Behaviour.h"
#include "Tovra/Object.h"

namespace {

using Tovra::Routine;

// Adds nothing to Behaviour; it is there to own coroutines.
class Host : public Tovra::Behaviour {};

Routine Child(Trace& t) {
  t("child-a");
  co_yield nullptr;
  t("child-b");
}

Routine Parent(Trace& t) {
  t("parent-a");
  co_yield Child(t);
  t("parent-b");
  co_yield nullptr;
  t("parent-c");
}

// Coroutines are plain functions here: a capturing lambda coroutine would outlive its captures.
Routine InnerSteps(Trace& t) {
  t("inner-a");
  co_yield nullptr;
  t("inner-b");
}

// Waits a frame first, so that the inner routine is started while the loop is running a frame and
// not from the test body.
Routine StartsAnother(Tovra::Behaviour* host, Trace& t) {
  co_yield nullptr;
  host->StartCoroutine(InnerSteps(t));
}

Routine AfterHalfASecond(Trace& t) {
  co_yield Tovra::WaitForSeconds{0.5f};
  t("after");
}

// Has no end of its own, so the probe can go only when the coroutine's frame is destroyed from
// outside.
Routine WaitsForEver(int& live) {
  Probe probe(live);
  for (;;) co_yield nullptr;
}

// self is a reference because the handle is assigned after StartCoroutine returns, when the first
// step has already run. The first yield puts off its use until then. Stopping and destroying
// happen while this body is still running, so its frame has to last until the next yield.
Routine StopsItself(Tovra::Behaviour* host, Tovra::Coroutine& self, int& live) {
  Probe probe(live);
  co_yield nullptr;
  host->StopCoroutine(self);
  Tovra::Object::Destroy(host->gameObject());
  co_yield nullptr;
  ADD_FAILURE() << "ran after being stopped";
}

Routine Fails() {
  co_yield nullptr;
  throw Sys::InvalidOperationException("boom");
}

// The error from the nested routine must end this one too, so the line after the yield must not be
// reached.
Routine WaitsOnFailing(Trace& t) {
  co_yield Fails();
  t("parent went on");
}

Routine Empty() { co_return; }

// Yields before it records, so starting it adds nothing and the first entry comes from the first
// frame.
Routine Ticks(std::vector<std::string>& order) {
  for (;;) {
    co_yield nullptr;
    order.push_back("routine");
  }
}

// A routine written by hand: a frame, then a nested coroutine, then its end (or an error).
class Countdown final : public Tovra::RoutineSteps {
 public:
  // The probe is a member, so the live count falls when the steps object itself is destroyed, just
  // as it does for a local in a coroutine.
  Countdown(Trace& t, int& live, bool fails) : t_(t), probe_(live), fails_(fails) {}
  bool Step() override {
    switch (step_++) {
      case 0:
        t_("steps-a");
        yielded.yield_value(nullptr);
        return true;
      case 1:
        t_("steps-b");
        yielded.yield_value(Child(t_));
        return true;
      default:
        if (fails_) throw Sys::InvalidOperationException("hand-written");
        t_("steps-c");
        return false;
    }
  }

 private:
  Trace& t_;
  Probe probe_;
  bool fails_;
  int step_ = 0;
};

// Passes a coroutine's steps on, as a routine handle's loop does: after each frame wait it
// hands on, the host resumes the coroutine itself while the gate stays shut, and Step sees
// every other outcome.
class Relay final : public Tovra::RoutineSteps {
 public:
  // throughSlot_ points at this object's own inner_ and gate_ at the caller's counter, so the
  // counter must outlive the routine.
  Relay(Routine inner, Trace& t, std::uint32_t& gate) : inner_(std::make_shared<Routine>(std::move(inner))), t_(t) {
    throughSlot_ = &inner_;
    gate_ = &gate;
  }
  bool Step() override {
    // Cleared first, so the host is offered the inner routine again only if this step ends in a
    // plain frame wait.
    through_ = nullptr;
    t_("relay");
    // When the host has already resumed the inner routine, its outcome is taken with Resumed.
    // MoveNext in that case would run one step too many in the same frame.
    if (!(Passed() ? inner_->Resumed() : inner_->MoveNext())) return false;
    const auto& inner = inner_->current();
    // A wait in seconds is handed on without setting through_, so the step after it comes back to
    // Step.
    if (inner.wait == Tovra::RoutinePromise::Wait::Seconds) {
      yielded.yield_value(Tovra::WaitForSeconds{inner.seconds});
      return true;
    }
    yielded.yield_value(nullptr);
    through_ = inner_.get();
    // Remembers the counter as it is now. The host may go on resuming the inner routine while the
    // value stays the same; a change brings the next outcome back to Step.
    gateOpen_ = *gate_;
    return true;
  }

 private:
  std::shared_ptr<Routine> inner_;
  Trace& t_;
};

// Frames 0 and 1 wait plainly; frame 2 closes the gate; then seconds, and the end (or an error).
Routine Relayed(Trace& t, std::uint32_t& gate, bool fails) {
  t("a");
  co_yield nullptr;
  t("b");
  co_yield nullptr;
  t("c");
  ++gate;
  co_yield nullptr;
  t("d");
  co_yield Tovra::WaitForSeconds{0.25f};
  t("e");
  if (fails) throw Sys::InvalidOperationException("relayed");
}

class RoutineTest : public EngineTest {
 protected:
  Host* MakeHost(const std::string& name = "host") { return Tovra::GameObject::Create(name)->AddComponent<Host>(); }
  // When `failed`, the log holds one line, the error that starts with `error`; else none.
  void ExpectLoggedOnlyWhen(bool failed, const std::string& error) {
    if (failed) {
      ASSERT_EQ(log_.size(), 1u);
      EXPECT_TRUE(Sys::StartsWith(log_[0], error)) << log_[0];
    } else {
      EXPECT_TRUE(log_.empty());
    }
  }
};

TEST_F(RoutineTest, FirstStepRunsInStartAndNestedRoutinesRunAtOnce) {
  Trace t;
  auto* host = MakeHost();
  auto handle = host->StartCoroutine(Parent(t));
  // Both first steps run inside StartCoroutine, before any frame: the parent runs to its yield and
  // the nested child starts at once.
  EXPECT_EQ(t.steps, (std::vector<std::string>{"parent-a@0", "child-a@0"}));
  Frames(1);
  // The child ends and its parent goes on in the same step.
  EXPECT_EQ(t.steps, (std::vector<std::string>{"parent-a@0", "child-a@0", "child-b@1", "parent-b@1"}));
  EXPECT_TRUE(handle.running());
  Frames(1);
  EXPECT_EQ(t.steps.back(), "parent-c@2");
  EXPECT_FALSE(handle.running());
  EXPECT_FALSE(host->HasRunningCoroutines());
}

TEST_F(RoutineTest, RoutinesStartedDuringAFrameWaitForTheNextOne) {
  Trace t;
  auto* host = MakeHost();
  host->StartCoroutine(StartsAnother(host, t));
  Frames(1);
  // The inner routine's first step belongs to its start in frame 1. It is not resumed again in
  // that same frame, so inner-b comes in frame 2.
  EXPECT_EQ(t.steps, (std::vector<std::string>{"inner-a@1"}));
  Frames(1);
  EXPECT_EQ(t.steps, (std::vector<std::string>{"inner-a@1", "inner-b@2"}));
}

TEST_F(RoutineTest, WaitForSecondsCountsGameTime) {
  Trace t;
  auto* host = MakeHost();
  host->StartCoroutine(AfterHalfASecond(t));
  // The first frame runs at time 0, so a wait of 0.5 that began before it is over in the third
  // frame, not the second.
  Frames(2);  // time 0, 0.25
  EXPECT_TRUE(t.steps.empty());
  Frames(1);  // time 0.5
  EXPECT_EQ(t.steps, (std::vector<std::string>{"after@3"}));
}

TEST_F(RoutineTest, StoppingReleasesTheRoutinesLocalsAtOnce) {
  int live = 0;
  auto* host = MakeHost();
  auto handle = host->StartCoroutine(WaitsForEver(live));
  host->StartCoroutine(WaitsForEver(live));
  EXPECT_EQ(live, 2);
  host->StopCoroutine(handle);
  EXPECT_EQ(live, 1);
  EXPECT_FALSE(handle.running());
  host->gameObject()->SetActive(false);  // deactivation stops the rest
  EXPECT_EQ(live, 0);
}

TEST_F(RoutineTest, DestroyingTheHostStopsItsRoutines) {
  int live = 0;
  auto* host = MakeHost();
  // The Ref turns false once its object is destroyed. The raw pointer gives no such sign and must
  // not be used after the Destroy below.
  Tovra::Ref<Host> ref = host;
  host->StartCoroutine(WaitsForEver(live));
  Tovra::Object::Destroy(host->gameObject());
  EXPECT_FALSE(ref);
  EXPECT_EQ(live, 0);
  // One more frame shows that the loop copes with a host that is gone.
  Frames(1);
}

TEST_F(RoutineTest, ARoutineMayStopItselfAndDestroyItsHost) {
  int live = 0;
  auto* host = MakeHost();
  // Declared before the start because the routine keeps a reference to it.
  Tovra::Coroutine self;
  self = host->StartCoroutine(StopsItself(host, self, live));
  // The routine stops itself in the first frame; the second would reach its ADD_FAILURE if it were
  // still scheduled.
  Frames(2);
  EXPECT_EQ(live, 0);
}

TEST_F(RoutineTest, AnErrorEndsTheRoutineChainAndIsLogged) {
  Trace t;
  auto* host = MakeHost();
  auto handle = host->StartCoroutine(WaitsOnFailing(t));
  Frames(1);
  EXPECT_TRUE(t.steps.empty());
  EXPECT_FALSE(handle.running());
  ASSERT_FALSE(log_.empty());
  EXPECT_TRUE(Sys::StartsWith(log_.back(), "E System.InvalidOperationException: boom")) << log_.back();
}

TEST_F(RoutineTest, AHandWrittenRoutineRunsAsACoroutineDoes) {
  for (bool fails : {false, true}) {
    Trace t;
    int live = 0;
    // Both passes share one fixture, so the lines of the previous pass must go before this one is
    // judged.
    log_.clear();
    auto* host = MakeHost();
    auto handle = host->StartCoroutine(Routine(std::make_unique<Countdown>(t, live, fails)));
    EXPECT_EQ(t.steps.size(), 1u);  // its first step ran within the start
    Frames(2);
    // The nested coroutine runs at once, and the hand-written one goes on in the step it ends.
    const std::string end = fails ? "child-b" : "steps-c";
    EXPECT_EQ(t.steps.back(), end + "@" + std::to_string(Tovra::Time::frameCount()));
    // In order: steps-a, steps-b, child-a, child-b and steps-c make five. The failing run throws
    // in place of steps-c and leaves four.
    EXPECT_EQ(t.steps.size(), fails ? 4u : 5u);
    EXPECT_FALSE(handle.running());
    EXPECT_EQ(live, 0);
    ExpectLoggedOnlyWhen(fails, "E System.InvalidOperationException: hand-written");
  }
}

TEST_F(RoutineTest, AMachineThatPassesStepsOnIsAskedOnlyWhatTheHostCannotTake) {
  for (bool fails : {false, true}) {
    Trace t;
    // Starts away from zero, since what counts is a change in the value and not the value itself.
    std::uint32_t gate = 7;
    log_.clear();
    auto* host = MakeHost();
    // The frame count runs on between the two passes, so expected frames are given relative to
    // this one.
    const int start = Tovra::Time::frameCount();
    auto handle = host->StartCoroutine(Routine(std::make_unique<Relay>(Relayed(t, gate, fails), t, gate)));
    Frames(6);
    // Frame waits after one handed on need no Step; a moved gate, seconds and what follows them do.
    const auto at = [start](const char* step, int frame) { return step + ("@" + std::to_string(start + frame)); };
    // Step starts the inner routine in frame 0. In frame 1 the host resumes it alone, so "b" has
    // no "relay" before it. In frame 2 "c" moves the gate from 7 to 8, so Step is asked after it.
    // In frame 3 "d" ends in a wait for seconds, which again goes to Step, and in frame 4 Step
    // itself resumes the routine for "e".
    EXPECT_EQ(t.steps, (std::vector<std::string>{at("relay", 0), at("a", 0), at("b", 1), at("c", 2), at("relay", 2),
                                                 at("d", 3), at("relay", 3), at("relay", 4), at("e", 4)}));
    EXPECT_FALSE(handle.running());
    ExpectLoggedOnlyWhen(fails, "E System.InvalidOperationException: relayed");
  }
}

TEST_F(RoutineTest, StartOnAnInactiveObjectFails) {
  auto* host = MakeHost("sleeping");
  host->gameObject()->SetActive(false);
  // Starting on an inactive object does not raise: it logs an error and returns a handle that
  // tests false.
  auto handle = host->StartCoroutine(Empty());
  EXPECT_FALSE(handle);
  EXPECT_EQ(
      log_,
      (std::vector<std::string>{"E Coroutine couldn't be started because the game object 'sleeping' is inactive!"}));
}

// Records its Start and Update calls under the object's name, in a list it shares with the Ticks
// routine so that their order can be compared.
class Counter : public Tovra::Behaviour {
 public:
  explicit Counter(std::vector<std::string>& out) : out_(out) {}
  void Start() override { out_.push_back(gameObject()->name() + ".Start"); }
  void Update() override { out_.push_back(gameObject()->name() + ".Update"); }

 private:
  std::vector<std::string>& out_;
};

TEST_F(RoutineTest, UpdatesRunBeforeRoutinesAndSkipDisabledAndInactiveComponents) {
  std::vector<std::string> order;
  auto* a = Tovra::GameObject::Create("a")->AddComponent<Counter>(order);
  auto* b = Tovra::GameObject::Create("b")->AddComponent<Counter>(order);
  auto c = Tovra::GameObject::Create("c");
  c->AddComponent<Counter>(order);
  c->SetActive(false);
  a->StartCoroutine(Ticks(order));
  Frames(1);
  // The routine belongs to a, yet it comes after b's Update, so all updates of a frame precede the
  // routines. Start runs once, right before a component's first Update, and the inactive c has
  // neither.
  EXPECT_EQ(order, (std::vector<std::string>{"a.Start", "a.Update", "b.Start", "b.Update", "routine"}));
  order.clear();
  b->set_enabled(false);
  Frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"a.Update", "routine"}));
}

TEST_F(RoutineTest, KeptObjectsSurviveASceneLoad) {
  auto kept = Tovra::GameObject::Create("kept");
  auto child = Tovra::GameObject::Create("child");
  child->SetParent(kept.get());
  auto gone = Tovra::GameObject::Create("gone");
  // The local variables stay in place through the scene load, so the references tell whether an
  // object was destroyed, not whether something still points to it.
  Tovra::Ref<Tovra::GameObject> keptRef = kept.get(), childRef = child.get(), goneRef = gone.get();
  Tovra::Object::DontDestroyOnLoad(child.get());  // marks the root
  Tovra::Scene::Active().LoadEmpty();
  EXPECT_TRUE(keptRef);
  EXPECT_TRUE(childRef);
  EXPECT_FALSE(goneRef);
  // The child is still attached, so the two were kept as one tree.
  EXPECT_EQ(child->root(), kept.get());
}

}  // namespace
