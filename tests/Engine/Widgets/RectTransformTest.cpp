// Rectangle transforms, sliders, canvas groups, text labels and deactivation.
#include <gtest/gtest.h>

#include <limits>

#include "Tovra/CanvasGroup.h"
#include "Tovra/RectTransform.h"
#include "Tovra/Scene.h"
#include "Tovra/UI/Slider.h"
#include "Tovra/UI/Text.h"

using Tovra::GameObject;
using Tovra::Rect;
using Tovra::RectTransform;
using Tovra::Vector2;

namespace {

class Widgets : public ::testing::Test {
 protected:
  void TearDown() override { Tovra::Scene::Active().Clear(); }

  // A widget object with a rectangle, under `parent` (null: at the root).
  RectTransform* Make(const char* name, GameObject* parent, Vector2 sizeDelta) {
    auto go = GameObject::Create(name);
    if (parent) go->SetParent(parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->set_sizeDelta(sizeDelta);
    return rt;
  }
};

TEST_F(Widgets, RootRectangleIsItsSizeDeltaAroundThePivot) {
  auto* root = Make("Canvas", nullptr, {300, 400});
  EXPECT_EQ(root->parent(), nullptr);
  EXPECT_EQ(root->rect(), Rect(-150, -200, 300, 400));
  root->set_pivot({0, 0});
  EXPECT_EQ(root->rect(), Rect(0, 0, 300, 400));
}

TEST_F(Widgets, AnchorsPivotAndPositionPlaceAChild) {
  auto* root = Make("Canvas", nullptr, {300, 400});
  auto* child = Make("Panel", root->gameObject(), {-20, -40});
  child->set_anchorMin({0, 0});
  child->set_anchorMax({1, 1});
  EXPECT_EQ(child->parent(), root);
  EXPECT_EQ(child->rect(), Rect(-140, -180, 280, 360));
  EXPECT_EQ(child->localPosition(), Vector2(0, 0));

  // A fixed box anchored to the parent's bottom-left corner, pivot at its own corner.
  auto* corner = Make("Corner", child->gameObject(), {50, 10});
  corner->set_anchorMin({0, 0});
  corner->set_anchorMax({0, 0});
  corner->set_pivot({0, 0});
  corner->set_anchoredPosition({5, 6});
  EXPECT_EQ(corner->rect(), Rect(0, 0, 50, 10));
  EXPECT_EQ(corner->localPosition(), Vector2(-135, -174));
  EXPECT_EQ(corner->rootRect(), Rect(-135, -174, 50, 10));
}

TEST_F(Widgets, ParentWithoutRectangleDoesNotCount) {
  auto plain = GameObject::Create("Plain");
  auto* child = Make("Child", plain.get(), {10, 20});
  EXPECT_EQ(child->parent(), nullptr);
  EXPECT_EQ(child->rect(), Rect(-5, -10, 10, 20));

  auto* root = Make("Canvas", nullptr, {100, 100});
  auto* inner = Make("Inner", root->gameObject(), {10, 10});
  Tovra::Object::Destroy(root);  // the component only; its object stays
  EXPECT_EQ(inner->parent(), nullptr);
}

TEST_F(Widgets, SliderClampsAndDrivesItsFill) {
  auto* bar = Make("Bar", nullptr, {200, 20});
  auto* fill = Make("Fill", bar->gameObject(), {0, 0});
  fill->set_anchorMin({0.3f, 0});
  fill->set_anchorMax({0.3f, 1});
  auto* slider = bar->gameObject()->AddComponent<Tovra::UI::Slider>();
  slider->set_fillRect(fill);
  EXPECT_EQ(fill->anchorMin(), Vector2(0, 0));
  EXPECT_EQ(fill->anchorMax(), Vector2(0, 1));

  struct Case {
    float in, value;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (Case c : {Case{0.25f, 0.25f}, {-3, 0}, {1.5f, 1}, {nan, 0}, {1, 1}}) {
    slider->set_value(c.in);
    EXPECT_EQ(slider->value(), c.value) << c.in;
    EXPECT_EQ(fill->anchorMax(), Vector2(c.value, 1)) << c.in;
  }
  slider->set_value(0.5f);
  EXPECT_EQ(fill->rect().width, 100);

  slider->SetRange(10, 20);
  EXPECT_EQ(slider->value(), 10);
  slider->set_value(15);
  EXPECT_EQ(slider->normalizedValue(), 0.5f);
  slider->SetRange(5, 5);
  EXPECT_EQ(slider->normalizedValue(), 0);

  Tovra::Object::Destroy(fill->gameObject());
  slider->set_value(5);  // the fill is gone: nothing to move
  EXPECT_EQ(slider->fillRect(), nullptr);
}

TEST_F(Widgets, TextLabelAndCanvasGroupHoldWhatTheyAreGiven) {
  auto go = GameObject::Create("Label");
  auto* text = go->AddComponent<Tovra::UI::Text>();
  EXPECT_EQ(text->text(), "");
  text->set_text("Loading code");
  text->set_fontSize(24);
  text->set_alignment(Tovra::UI::TextAlignment::Center);
  EXPECT_EQ(text->text(), "Loading code");
  EXPECT_EQ(text->fontSize(), 24);
  EXPECT_EQ(text->rectTransform(), nullptr);

  auto* group = go->AddComponent<Tovra::CanvasGroup>();
  EXPECT_EQ(group->alpha(), 1);
  group->set_alpha(0.25f);
  EXPECT_EQ(group->alpha(), 0.25f);
}

TEST_F(Widgets, DeactivatingAnObjectHidesItsSubtreeFromLookups) {
  auto* root = Make("Canvas", nullptr, {10, 10});
  auto* child = Make("Child", root->gameObject(), {1, 1});
  child->gameObject()->AddComponent<Tovra::UI::Text>();
  EXPECT_NE(Tovra::Scene::FindObjectOfType<Tovra::UI::Text>(), nullptr);
  root->gameObject()->SetActive(false);
  EXPECT_FALSE(child->gameObject()->activeInHierarchy());
  EXPECT_TRUE(child->gameObject()->activeSelf());
  EXPECT_EQ(Tovra::Scene::FindObjectOfType<Tovra::UI::Text>(), nullptr);
}

}  // namespace
