// Screen points against widget rectangles, moving a widget's pivot, and raw images.
#include <gtest/gtest.h>

#include "Tovra/RectTransform.h"
#include "Tovra/RectTransformUtility.h"
#include "Tovra/Scene.h"
#include "Tovra/UI/RawImage.h"

using Tovra::GameObject;
using Tovra::Rect;
using Tovra::RectTransform;
using Tovra::RectTransformUtility;
using Tovra::Vector2;

namespace {

class ScreenPoints : public ::testing::Test {
 protected:
  // A 400 x 200 screen; a 100 x 50 box whose pivot is its lower-left corner, at canvas
  // point (50, 25): screen (250, 125).
  ScreenPoints() {
    auto canvas = GameObject::Create("Canvas");
    canvas_ = canvas->AddComponent<RectTransform>();
    canvas_->set_sizeDelta({400, 200});
    auto go = GameObject::Create("Box");
    go->SetParent(canvas.get());
    box_ = go->AddComponent<RectTransform>();
    box_->set_sizeDelta({100, 50});
    box_->set_pivot({0, 0});
    box_->set_anchoredPosition({50, 25});
  }
  ~ScreenPoints() override { Tovra::Scene::Active().Clear(); }
  RectTransform* canvas_;
  RectTransform* box_;
};

TEST_F(ScreenPoints, ScreenPointsBecomePointsAroundThePivot) {
  Vector2 local{-1, -1};
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box_, {260, 130}, local));
  EXPECT_EQ(local, Vector2(10, 5));
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(canvas_, {0, 0}, local));
  EXPECT_EQ(local, Vector2(-200, -100));
}

TEST_F(ScreenPoints, ContainmentIncludesTheEdges) {
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(box_, {250, 125}));
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(box_, {350, 175}));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box_, {351, 150}));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box_, {300, 124}));
}

TEST_F(ScreenPoints, AnAbsentRectangleAnswersFalseAndLeavesThePoint) {
  Vector2 local{3, 4};
  EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(nullptr, {1, 1}, local));
  EXPECT_EQ(local, Vector2(3, 4));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(nullptr, {1, 1}));
}

TEST_F(ScreenPoints, SettingTheLocalPositionMovesThePivotThroughTheAnchoredPosition) {
  box_->set_anchorMin({0, 0});
  box_->set_anchorMax({0, 0});
  box_->set_localPosition({10, 20});
  EXPECT_EQ(box_->localPosition(), Vector2(10, 20));
  EXPECT_EQ(box_->anchoredPosition(), Vector2(210, 120));
}

TEST(RawImage, ShowsTheWholeTextureUntilToldOtherwise) {
  auto go = GameObject::Create("Raw");
  auto* raw = go->AddComponent<Tovra::UI::RawImage>();
  EXPECT_EQ(raw->uvRect(), Rect(0, 0, 1, 1));
  EXPECT_EQ(raw->texture(), nullptr);
  raw->set_uvRect({0.5f, 0.5f, 0.5f, 0.5f});
  EXPECT_EQ(raw->uvRect(), Rect(0.5f, 0.5f, 0.5f, 0.5f));
  Tovra::Scene::Active().Clear();
}

}  // namespace
