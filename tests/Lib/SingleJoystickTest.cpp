#include <memory>
#include <string>
#include <vector>

#include "LibTestSupport.h"
#include "TouchJoysticks/SingleJoystick.h"
#include "Tovra/Canvas.h"
#include "Tovra/EventSystems/PointerHandlers.h"
#include "Tovra/Object.h"
#include "Tovra/RectTransform.h"
#include "Tovra/UI/Image.h"

namespace {

using Tovra::EventSystems::ExecuteEvents;
using Tovra::EventSystems::PointerEventData;

// A 1000 x 1000 screen: the canvas centre is screen point (500, 500). The fixed area is
// 300 x 300 around canvas point (-300, -300), screen (200, 200); the background is
// 200 x 200 and the knob sits on it.
class SingleJoystickTest : public SceneTest {
 protected:
  SingleJoystickTest() {
    canvas_ = Tovra::GameObject::Create("Canvas");
    canvas_->AddComponent<Tovra::Canvas>();
    canvas_->AddComponent<Tovra::RectTransform>()->set_sizeDelta({1000, 1000});

    auto* area = Widget("TotalArea", canvas_.get());
    area->rectTransform()->set_anchorMin({0, 0});
    area->rectTransform()->set_anchorMax({1, 1});
    area->rectTransform()->set_sizeDelta({0, 0});
    auto fixed = Tovra::GameObject::Create("Fixed");
    fixed->SetParent(canvas_.get());
    auto* fixedRect = fixed->AddComponent<Tovra::RectTransform>();
    fixedRect->set_anchoredPosition({-300, -300});
    fixedRect->set_sizeDelta({300, 300});
    auto* bg = Widget("Background", canvas_.get());
    bg->rectTransform()->set_sizeDelta({200, 200});
    auto* knob = Widget("Knob", bg->gameObject());
    knob->rectTransform()->set_sizeDelta({50, 50});

    auto owner = Tovra::GameObject::Create("Joystick");
    owner->SetParent(canvas_.get());
    stick_ = owner->AddComponent<SingleJoystick>();
    stick_->totalArea = area;
    stick_->bgImage = bg;
    stick_->joystickKnobImage = knob;
    stick_->fixedRect = fixedRect;
    stick_->onTabCallback = [this] { calls_.push_back("tap"); };
    stick_->onMovingTapEvent = [this] { calls_.push_back("moved"); };
    bg_ = bg;
    knob_ = knob;
    Frames(1);  // Start: the background hides at the fixed place
  }
  ~SingleJoystickTest() override { SingleJoystick::joystickStaysInFixedPosition = true; }

  static Tovra::UI::Image* Widget(const std::string& name, Tovra::GameObject* parent) {
    auto go = Tovra::GameObject::Create(name);
    go->SetParent(parent);
    go->AddComponent<Tovra::RectTransform>();
    return go->AddComponent<Tovra::UI::Image>();
  }
  std::shared_ptr<PointerEventData> At(float x, float y) {
    auto ped = std::make_shared<PointerEventData>();
    ped->position = {x, y};
    return ped;
  }
  void Down(float x, float y) { ExecuteEvents::PointerDown(stick_->gameObject(), At(x, y)); }
  void Drag(float x, float y) { ExecuteEvents::Drag(stick_->gameObject(), At(x, y)); }
  void Up(float x, float y) { ExecuteEvents::PointerUp(stick_->gameObject(), At(x, y)); }
  bool BackgroundShown() const { return bg_->gameObject()->activeSelf(); }
  Tovra::Vector2 Knob() const { return knob_->rectTransform()->anchoredPosition(); }

  std::shared_ptr<Tovra::GameObject> canvas_;
  SingleJoystick* stick_ = nullptr;
  Tovra::UI::Image* bg_ = nullptr;
  Tovra::UI::Image* knob_ = nullptr;
  std::vector<std::string> calls_;
};

TEST_F(SingleJoystickTest, StartHidesTheBackgroundAtTheFixedPlace) {
  EXPECT_FALSE(BackgroundShown());
  EXPECT_EQ(bg_->rectTransform()->anchoredPosition(), (Tovra::Vector2{-300, -300}));
  EXPECT_EQ(stick_->GetInputDirection(), (Tovra::Vector3{0, 0, 0}));
}

TEST_F(SingleJoystickTest, FixedPositionAPressInsideMovesAtOnce) {
  Down(250, 200);
  EXPECT_TRUE(BackgroundShown());
  EXPECT_EQ(stick_->GetInputDirection(), (Tovra::Vector3{0.5f, 0, 0}));
  EXPECT_EQ(Knob(), (Tovra::Vector2{25, 0}));
  Drag(200, 150);
  EXPECT_EQ(stick_->GetInputDirection(), (Tovra::Vector3{0, 0, -0.5f}));
  Up(200, 150);
  EXPECT_EQ(calls_, (std::vector<std::string>{"moved"}));
  EXPECT_FALSE(BackgroundShown());
  EXPECT_EQ(Knob(), (Tovra::Vector2{0, 0}));
  EXPECT_EQ(stick_->GetInputDirection(), (Tovra::Vector3{0, 0, 0}));
}

TEST_F(SingleJoystickTest, FixedPositionAPressOutsideIsATapUntilADragEntersTheArea) {
  Down(800, 800);
  Drag(700, 700);
  EXPECT_FALSE(BackgroundShown());
  Up(700, 700);
  EXPECT_EQ(calls_, (std::vector<std::string>{"tap"}));

  Down(800, 800);
  Drag(210, 200);  // enters the fixed area
  EXPECT_TRUE(BackgroundShown());
  EXPECT_EQ(stick_->GetInputDirection(), (Tovra::Vector3{0.1f, 0, 0}));
  Up(210, 200);
  EXPECT_EQ(calls_, (std::vector<std::string>{"tap", "moved"}));
}

TEST_F(SingleJoystickTest, ADragBeyondTheBackgroundSaturates) {
  Down(200, 200);
  Drag(800, 200);  // far to the right: once moving, anywhere counts
  EXPECT_EQ(stick_->GetInputDirection(), (Tovra::Vector3{1, 0, 0}));
  EXPECT_EQ(Knob(), (Tovra::Vector2{50, 0}));  // a quarter of the background
  Drag(500, 500);
  const Tovra::Vector3 d = stick_->GetInputDirection();
  EXPECT_NEAR(d.x * d.x + d.z * d.z, 1.0f, 1e-6f);
  EXPECT_NEAR(d.x, d.z, 1e-6f);
}

TEST_F(SingleJoystickTest, FreePositionAPressPlacesTheHiddenBackground) {
  SingleJoystick::joystickStaysInFixedPosition = false;
  Down(700, 600);
  EXPECT_FALSE(BackgroundShown());
  EXPECT_EQ(bg_->rectTransform()->localPosition(), (Tovra::Vector2{200, 100}));
  Up(700, 600);
  EXPECT_EQ(calls_, (std::vector<std::string>{"tap"}));

  Down(700, 600);
  Drag(750, 600);
  EXPECT_TRUE(BackgroundShown());
  EXPECT_EQ(stick_->GetInputDirection(), (Tovra::Vector3{0.5f, 0, 0}));
  Up(750, 600);
  EXPECT_EQ(calls_, (std::vector<std::string>{"tap", "moved"}));
}

TEST_F(SingleJoystickTest, ASecondFingerEndsThePressAndItsLaterReleaseIsNoTap) {
  Down(800, 800);  // a press that has not moved
  Tovra::Input::SetTouchCount(2);
  Drag(810, 800);
  Tovra::Input::SetTouchCount(1);
  Up(810, 800);
  EXPECT_TRUE(calls_.empty());

  Tovra::Input::SetTouchCount(1);
  Down(200, 200);  // a move
  Tovra::Input::SetTouchCount(2);
  Drag(220, 200);
  EXPECT_EQ(calls_, (std::vector<std::string>{"moved"}));
  EXPECT_FALSE(BackgroundShown());
  Tovra::Input::SetTouchCount(0);
  Up(220, 200);
  EXPECT_EQ(calls_, (std::vector<std::string>{"moved"}));

  Tovra::Input::SetTouchCount(2);
  Down(200, 200);  // a press with two fingers down ends at once, without a tap
  EXPECT_EQ(calls_, (std::vector<std::string>{"moved"}));
}

TEST_F(SingleJoystickTest, CancelEndsThePressAndLaterEventsChangeNothing) {
  Down(250, 200);
  stick_->Cancel();
  EXPECT_EQ(calls_, (std::vector<std::string>{"moved"}));
  Drag(300, 200);
  Up(300, 200);
  stick_->Cancel();
  EXPECT_EQ(calls_, (std::vector<std::string>{"moved"}));
  EXPECT_FALSE(BackgroundShown());
  EXPECT_EQ(stick_->GetInputDirection(), (Tovra::Vector3{0, 0, 0}));

  Down(800, 800);
  stick_->Cancel();  // a press without a move: its cancel is a tap, and nothing after it
  Up(800, 800);
  EXPECT_EQ(calls_, (std::vector<std::string>{"moved", "tap"}));
}

TEST_F(SingleJoystickTest, ADisabledJoystickReceivesNoEvents) {
  stick_->set_enabled(false);
  Down(250, 200);
  EXPECT_FALSE(BackgroundShown());
  Up(250, 200);
  EXPECT_TRUE(calls_.empty());
}

}  // namespace
