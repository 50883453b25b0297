// When behaviours hear that they are enabled, pointer events, touches and random values.
#include <memory>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "Tovra/Behaviour.h"
#include "Tovra/EventSystems/PointerHandlers.h"
#include "Tovra/Input.h"
#include "Tovra/Object.h"
#include "Tovra/Random.h"

namespace {

using Tovra::EventSystems::ExecuteEvents;
using Tovra::EventSystems::PointerEventData;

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
    out_->push_back(std::string(what) + "@" + std::to_string(static_cast<int>(e.position.x)));
  }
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

  parent->SetActive(false);
  auto* late = child->AddComponent<Listener>(&out_);  // on an inactive object: not yet
  EXPECT_EQ(out_.size(), 1u);
  parent->SetActive(true);
  EXPECT_EQ(out_, (std::vector<std::string>{"parent.OnEnable", "parent.OnEnable", "child.OnEnable"}));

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
  first->set_enabled(false);
  out_.clear();
  ExecuteEvents::PointerUp(go.get(), e);
  EXPECT_EQ(out_, (std::vector<std::string>{"up@7"}));
  go->SetActive(false);
  ExecuteEvents::PointerUp(go.get(), e);
  ExecuteEvents::PointerUp(nullptr, e);
  EXPECT_EQ(out_.size(), 1u);
}

TEST(Input, TouchCountIsWhatTheHostSet) {
  Tovra::Input::SetTouchCount(2);
  EXPECT_EQ(Tovra::Input::touchCount(), 2);
  Tovra::Input::SetTouchCount(-1);
  EXPECT_EQ(Tovra::Input::touchCount(), 0);
}

TEST(Random, ASeedRepeatsItsValuesWithinZeroToOne) {
  Tovra::Random::InitState(123);
  std::vector<float> first;
  for (int i = 0; i < 100; ++i) first.push_back(Tovra::Random::value());
  Tovra::Random::InitState(123);
  for (float expected : first) {
    const float v = Tovra::Random::value();
    EXPECT_EQ(v, expected);
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 1.0f);
  }
}

}  // namespace
