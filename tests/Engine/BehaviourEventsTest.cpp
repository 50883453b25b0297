// When behaviours hear that they are enabled, pointer events, touches and random values.
#include <memory>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "Sys/Exception.h"
#include "Sys/Text.h"
#include "Tovra/Behaviour.h"
#include "Tovra/EventSystems/PointerHandlers.h"
#include "Tovra/Input.h"
#include "Tovra/Object.h"
#include "Tovra/Random.h"
#include "Tovra/Task.h"

namespace {

using Tovra::EventSystems::ExecuteEvents;
using Tovra::EventSystems::PointerEventData;

// Writes one line for each callback it hears, so a test can check both which callbacks came and in
// what order. Being cloneable, it is copied along with its object by Instantiate.
class Listener : public Tovra::Cloneable<Listener, Tovra::Behaviour>,
                 public Tovra::EventSystems::IPointerDownHandler,
                 public Tovra::EventSystems::IDragHandler,
                 public Tovra::EventSystems::IPointerUpHandler {
 public:
  explicit Listener(std::vector<std::string>* out) : out_(out) {}
  void OnEnable() override { out_->push_back(gameObject()->name() + ".OnEnable"); }
  void OnPointerDown(std::shared_ptr<PointerEventData> e) override { Note("down", *e); }
  void OnDrag(std::shared_ptr<PointerEventData> e) override { Note("drag", *e); }
  void OnPointerUp(std::shared_ptr<PointerEventData> e) override { Note("up", *e); }

 private:
  void Note(const char* what, const PointerEventData& e) {
    // The position is cut to a whole number, so an x of 7 gives "down@7".
    out_->push_back(std::string(what) + "@" + std::to_string(static_cast<int>(e.position.x)));
  }
  // Not owned. A copy made by Instantiate writes to the same list as its original, which is how
  // the tests see the copy's callbacks.
  std::vector<std::string>* out_;
};

class BehaviourEventsTest : public EngineTest {
 protected:
  std::vector<std::string> out_;
};

TEST_F(BehaviourEventsTest, OnEnableFollowsTheSwitchAndTheObjectsActivity) {
  auto parent = Tovra::GameObject::Create("parent");
  auto child = Tovra::GameObject::Create("child");
  child->SetParent(parent.get());
  parent->AddComponent<Listener>(&out_);
  EXPECT_EQ(out_, (std::vector<std::string>{"parent.OnEnable"}));

  // The child is now inactive through its parent although its own switch is still on.
  parent->SetActive(false);
  auto* late = child->AddComponent<Listener>(&out_);  // on an inactive object: not yet
  EXPECT_EQ(out_.size(), 1u);
  parent->SetActive(true);
  // Activation goes from the parent down to the child, and each behaviour hears of it once.
  EXPECT_EQ(out_, (std::vector<std::string>{"parent.OnEnable", "parent.OnEnable", "child.OnEnable"}));

  // Only a real change counts: off, off, on, on gives a single OnEnable, which takes the count
  // from 3 to 4.
  late->set_enabled(false);
  late->set_enabled(false);
  late->set_enabled(true);
  late->set_enabled(true);
  EXPECT_EQ(out_.back(), "child.OnEnable");
  EXPECT_EQ(out_.size(), 4u);
  child->SetActive(false);
  parent->SetActive(false);
  parent->SetActive(true);  // the child stays inactive itself
  EXPECT_EQ(out_.size(), 5u);

  // The child is copied in its inactive state, so only the copied parent reports and the count
  // goes from 5 to 6.
  Tovra::Object::Instantiate(parent.get());
  EXPECT_EQ(out_.back(), "parent(Clone).OnEnable");
  EXPECT_EQ(out_.size(), 6u);
}

TEST_F(BehaviourEventsTest, PointerEventsReachEnabledHandlersOnActiveObjects) {
  auto go = Tovra::GameObject::Create("target");
  auto* first = go->AddComponent<Listener>(&out_);
  go->AddComponent<Listener>(&out_);
  out_.clear();
  auto e = std::make_shared<PointerEventData>();
  e->position = {7, 0};
  ExecuteEvents::PointerDown(go.get(), e);
  ExecuteEvents::Drag(go.get(), e);
  // A disabled behaviour is passed over while the other one on the same object still hears the
  // event, hence a single "up@7" below.
  first->set_enabled(false);
  out_.clear();
  ExecuteEvents::PointerUp(go.get(), e);
  EXPECT_EQ(out_, (std::vector<std::string>{"up@7"}));
  go->SetActive(false);
  ExecuteEvents::PointerUp(go.get(), e);
  // An event without a target is ignored.
  ExecuteEvents::PointerUp(nullptr, e);
  EXPECT_EQ(out_.size(), 1u);
}

// Notes each callback; the one named `raiseIn` raises after its note.
class Raiser : public Tovra::Cloneable<Raiser, Tovra::Behaviour> {
 public:
  Raiser(std::vector<std::string>* out, std::string raiseIn) : out_(out), raiseIn_(std::move(raiseIn)) {}
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }

 private:
  void Note(const std::string& what) {
    out_->push_back(gameObject()->name() + "." + what);
    // Gives messages such as "Start failed", the form that ExpectErrorLines looks for.
    if (what == raiseIn_) throw Sys::InvalidOperationException(what + " failed");
  }
  std::vector<std::string>* out_;
  std::string raiseIn_;
};

Tovra::Routine EveryFrame(std::vector<std::string>* out) {
  for (;;) {
    // Yields before it notes anything, so every frame that resumes the routine adds exactly one
    // line.
    co_yield nullptr;
    out->push_back("routine");
  }
}

Tovra::Task<> AfterADelay(std::vector<std::string>* out) {
  co_await Tovra::Delay(1);
  out->push_back("task");
}

// One error line per raise: the full text, kind and message first, then the stack.
void ExpectErrorLines(const std::vector<std::string>& log, const std::vector<std::string>& messages) {
  // Must stop the function on a mismatch, as the loop uses one index for both lists.
  ASSERT_EQ(log.size(), messages.size());
  for (std::size_t i = 0; i < log.size(); ++i)
    EXPECT_TRUE(Sys::StartsWith(log[i], "E System.InvalidOperationException: " + messages[i] + "\n   at ")) << log[i];
}

TEST_F(BehaviourEventsTest, AnUpdateThatRaisesIsLoggedAndTheFrameGoesOn) {
  auto a = Tovra::GameObject::Create("a");
  auto* host = a->AddComponent<Raiser>(&out_, "Start");
  Tovra::GameObject::Create("b")->AddComponent<Raiser>(&out_, "Update");
  Tovra::GameObject::Create("c")->AddComponent<Raiser>(&out_, "");
  // The routine belongs to the behaviour whose Start raises, which shows that the exception does
  // not stop the host's routines.
  host->StartCoroutine(EveryFrame(&out_));
  auto task = AfterADelay(&out_);
  out_.clear();
  Frames(1);
  // Each object runs Start and then Update before the next object has its turn. Coroutines follow,
  // and waiting tasks come last. Neither exception changes this order.
  EXPECT_EQ(out_, (std::vector<std::string>{"a.Start", "a.Update", "b.Start", "b.Update", "c.Start", "c.Update",
                                            "routine", "task"}));
  ExpectErrorLines(log_, {"Start failed", "Update failed"});
  EXPECT_TRUE(task.IsCompleted());
  out_.clear();
  Frames(1);
  // A Start that raised is not tried again, and Update goes on being called after raising. The log
  // is not emptied between the frames, so it now holds three lines.
  EXPECT_EQ(out_, (std::vector<std::string>{"a.Update", "b.Update", "c.Update", "routine"}));
  ExpectErrorLines(log_, {"Start failed", "Update failed", "Update failed"});
}

TEST_F(BehaviourEventsTest, AnOnEnableThatRaisesIsLoggedAndTheCallerGoesOn) {
  auto parent = Tovra::GameObject::Create("parent");
  auto* raiser = parent->AddComponent<Raiser>(&out_, "OnEnable");  // added to an active object
  // The component is added and returned even though its OnEnable raised.
  ASSERT_NE(raiser, nullptr);
  parent->AddComponent<Listener>(&out_);
  auto child = Tovra::GameObject::Create("child");
  child->SetParent(parent.get());
  child->AddComponent<Listener>(&out_);
  out_.clear();

  parent->SetActive(false);
  parent->SetActive(true);  // the behaviours after the raising one still hear of it
  // The two parent lines come from the raising behaviour and from the listener after it.
  EXPECT_EQ(out_, (std::vector<std::string>{"parent.OnEnable", "parent.OnEnable", "child.OnEnable"}));
  raiser->set_enabled(false);
  raiser->set_enabled(true);
  // The switch keeps its new value although the callback raised.
  EXPECT_TRUE(raiser->enabled());
  auto* copy = Tovra::Object::Instantiate(parent.get());
  ASSERT_NE(copy, nullptr);
  // Only the top object of a copy gets "(Clone)" added to its name, so the copied child still
  // reports as "child".
  EXPECT_EQ(out_.back(), "child.OnEnable");
  // The four come from adding the component, activating the parent, switching the behaviour back
  // on and copying the object.
  ExpectErrorLines(log_, std::vector<std::string>(4, "OnEnable failed"));
}

TEST(Input, TouchCountIsWhatTheHostSet) {
  Tovra::Input::SetTouchCount(2);
  EXPECT_EQ(Tovra::Input::touchCount(), 2);
  // A negative count is taken as zero.
  Tovra::Input::SetTouchCount(-1);
  EXPECT_EQ(Tovra::Input::touchCount(), 0);
}

TEST(Random, ASeedRepeatsItsValuesWithinZeroToOne) {
  Tovra::Random::InitState(123);
  std::vector<float> first;
  for (int i = 0; i < 100; ++i) first.push_back(Tovra::Random::value());
  // Setting the same seed again starts the sequence from the beginning. The values come from the
  // same calculation, so they can be compared exactly, without a tolerance.
  Tovra::Random::InitState(123);
  for (float expected : first) {
    const float v = Tovra::Random::value();
    EXPECT_EQ(v, expected);
    EXPECT_GE(v, 0.0f);
    // The upper end is included, so code that scales a value to an index must allow for exactly 1.
    EXPECT_LE(v, 1.0f);
  }
}

}  // namespace
