/*
 * Tests small scene components by enabling them, advancing frames of 0.1 s and reading back what
 * they changed: which child object is active, the texture rectangle of an image, or a camera's
 * rotation. The animations begin when they are enabled, so the fixtures build them on inactive
 * objects, let the test set fields, and then activate. Destroyed objects, an empty list and a
 * missing image are covered beside the normal runs.
 */
#include <memory>
#include <string>
#include <vector>

#include "CaseName.h"
#include "ExpectRaises.h"
#include "LibTestSupport.h"
#include "SceneScripts/LookCamera.h"
#include "SceneScripts/PrefabUIEnv.h"
#include "SceneScripts/UI_ImageObjectAnimation.h"
#include "SceneScripts/UI_ImageTileAnimation.h"
#include "Tovra/Object.h"
#include "Tovra/Transform.h"
#include "Tovra/UI/RawImage.h"

namespace {

// Keeps the frame objects as Refs, which read as false once the object is destroyed, so a test can
// destroy one and still ask which is shown.
class SceneScriptsTest : public SceneTest {
 protected:
  // An animation over `count` child objects, made inactive so the fields are set before it is enabled.
  UI_ImageObjectAnimation* MakeObjectAnimation(int count, float playTime) {
    holder_ = Tovra::GameObject::Create("anim");
    holder_->SetActive(false);
    auto* anim = holder_->AddComponent<UI_ImageObjectAnimation>();
    anim->playTime = playTime;
    for (int i = 0; i < count; ++i) {
      auto frame = Tovra::GameObject::Create("frame" + std::to_string(i));
      frame->SetParent(holder_.get());
      frames_.push_back(frame.get());
      anim->apList.push_back(frame.get());
    }
    return anim;
  }
  // Index of the one active frame; -1 for none, -2 for more than one.
  int Shown() const {
    int shown = -1;
    for (std::size_t i = 0; i < frames_.size(); ++i) {
      // A destroyed frame counts as not shown.
      if (!frames_[i] || !frames_[i]->activeSelf()) continue;
      if (shown != -1) return -2;
      shown = static_cast<int>(i);
    }
    return shown;
  }
  // Looks after each frame has passed, so the state right after enabling is not in the list and
  // needs its own call to Shown.
  std::vector<int> ShownOverFrames(int count) {
    std::vector<int> seen;
    for (int i = 0; i < count; ++i) {
      Frames(1);
      seen.push_back(Shown());
    }
    return seen;
  }
  std::shared_ptr<Tovra::GameObject> holder_;
  std::vector<Tovra::Ref<Tovra::GameObject>> frames_;
};

TEST_F(SceneScriptsTest, ThreeObjectsLoopWithExactlyOneActive) {
  // The play time covers the whole list: 0.3 s over three objects is 0.1 s each. Object 0 is shown
  // on enabling and still after the first frame; from then on the index moves every frame and
  // wraps from 2 to 0.
  MakeObjectAnimation(3, 0.3f);
  holder_->SetActive(true);
  EXPECT_EQ(Shown(), 0);
  // Each frame lasts 0.1 s: a frame moves once more than 0.1 s has passed since the last.
  EXPECT_EQ(ShownOverFrames(8), (std::vector<int>{0, 1, 2, 0, 1, 2, 0, 1}));
}

// The shown list holds the active index after each of five frames, not the one at enabling.
struct DirectionCase {
  const char* name;
  bool loop;
  bool reverse;
  std::vector<int> shown;
};
KETTA_CASE_PRINTS_NAME(DirectionCase)

class ObjectAnimationDirection : public SceneScriptsTest, public testing::WithParamInterface<DirectionCase> {};

// Without looping, forward stays on index 2. Reverse starts at 0 too: looping, its first step
// wraps to 2, and without looping it is already at its end.
INSTANTIATE_TEST_SUITE_P(Cases, ObjectAnimationDirection,
                         testing::Values(DirectionCase{"ForwardStopsOnItsLastFrame", false, false, {1, 2, 2, 2, 2}},
                                         DirectionCase{"ReverseLoops", true, true, {2, 1, 0, 2, 1}},
                                         DirectionCase{"ReverseEndsOnFrameZero", false, true, {0, 0, 0, 0, 0}}),
                         ketta::test::CaseName());

TEST_P(ObjectAnimationDirection, StepsTheFrames) {
  // Three frames in 0.15 s last less than a frame of 0.1 s each: one step every frame.
  auto* anim = MakeObjectAnimation(3, 0.15f);
  // Set while the holder is still inactive, because activating it starts the animation.
  anim->loop = GetParam().loop;
  anim->reverse = GetParam().reverse;
  holder_->SetActive(true);
  EXPECT_EQ(ShownOverFrames(5), GetParam().shown);
}

TEST_F(SceneScriptsTest, EnablingAgainStartsOverAndAnEmptyListDoesNotPlay) {
  auto* anim = MakeObjectAnimation(3, 0.15f);
  holder_->SetActive(true);
  Frames(1);
  EXPECT_EQ(Shown(), 1);
  anim->set_enabled(false);
  anim->set_enabled(true);
  // No frame passes between enabling and this check: starting over shows object 0 at once.
  EXPECT_EQ(Shown(), 0);

  // This object is active from the start, so the component runs with an empty list, and three
  // frames must pass without an error.
  auto empty = Tovra::GameObject::Create("empty");
  auto* none = empty->AddComponent<UI_ImageObjectAnimation>();
  Frames(3);
  EXPECT_TRUE(none->apList.empty());
}

TEST_F(SceneScriptsTest, AListThatShrinksOrHoldsADestroyedObjectIsSafe) {
  auto* anim = MakeObjectAnimation(4, 0.2f);
  holder_->SetActive(true);
  Frames(3);  // one step per frame: on frame 3
  ASSERT_EQ(Shown(), 3);
  // Leaves the current index 3 beyond the end of a list of two, and the next line empties slot 0
  // as well; the animation has to cope with both on its next step.
  anim->apList.resize(2);
  Tovra::Object::DestroyImmediate(frames_[0].get());
  Frames(4);
  // Only frame 1 is left alive in the list; it shows when its turn comes.
  EXPECT_FALSE(frames_[0]);
  int seenOne = 0;
  for (int i = 0; i < 4; ++i) {
    Frames(1);
    EXPECT_FALSE(frames_[2]->activeSelf() && frames_[1]->activeSelf());
    seenOne += frames_[1]->activeSelf() ? 1 : 0;
  }
  // The two remaining slots take turns, and slot 0 has nothing to show, so object 1 is active in
  // two of the four frames.
  EXPECT_EQ(seenOne, 2);
}

// The image pointer stays null when a test asks for tiles without one.
class TileAnimationTest : public SceneTest {
 protected:
  UI_ImageTileAnimation* MakeTiles(bool withRawImage) {
    object_ = Tovra::GameObject::Create("tiles");
    object_->SetActive(false);
    if (withRawImage) raw_ = object_->AddComponent<Tovra::UI::RawImage>();
    auto* tiles = object_->AddComponent<UI_ImageTileAnimation>();
    tiles->playTime = 0.09f;  // one tile per frame
    return tiles;
  }
  std::shared_ptr<Tovra::GameObject> object_;
  Tovra::UI::RawImage* raw_ = nullptr;
};

TEST_F(TileAnimationTest, StepsTheUvRectangleThroughTheTiles) {
  MakeTiles(true);
  object_->SetActive(true);
  std::vector<Tovra::Rect> uvs{raw_->uvRect()};
  for (int i = 0; i < 8; ++i) {
    Frames(1);
    uvs.push_back(raw_->uvRect());
  }
  // The grid is 3 by 3, starting at the top left. Tile 4 is row 1, column 1, at x = 1/3 and y of
  // about 2/3 - 1/3; tile 8 is row 2, column 2.
  EXPECT_EQ(uvs[0], (Tovra::Rect{0, 0.6666666f, 0.33333334f, 0.33333334f}));
  EXPECT_EQ(uvs[4], (Tovra::Rect{0.33333334f, 0.33333328f, 0.33333334f, 0.33333334f}));
  EXPECT_EQ(uvs[8], (Tovra::Rect{0.6666667f, 0.6666666f - 0.6666667f, 0.33333334f, 0.33333334f}));
  // Subtracting two rounded floats leaves the bottom row slightly below 0 rather than at 0. The
  // two bounds keep that difference under 1e-7.
  EXPECT_LT(uvs[8].y, 0.0f);
  EXPECT_GT(uvs[8].y, -1e-7f);
}

TEST_F(TileAnimationTest, WithoutARawImageItStepsAndChangesNothing) {
  MakeTiles(false);
  object_->SetActive(true);
  // Twelve frames go past the nine tiles, so the wrap back to the first tile is covered without an
  // image too.
  Frames(12);
  EXPECT_TRUE(log_.empty());
}

TEST_F(TileAnimationTest, NoTilesInARowIsAnArithmeticError) {
  auto* tiles = MakeTiles(true);
  tiles->rowCount = 0;
  // The division happens during enabling, so the error comes out of SetActive itself, before the
  // image's rectangle has been touched.
  EXPECT_RAISES(object_->SetActive(true), Sys::ArithmeticException, "Attempted to divide by zero.");
  EXPECT_EQ(raw_->uvRect(), (Tovra::Rect{0, 0, 1, 1}));
}

TEST_F(SceneScriptsTest, LookCameraFacesALiveTargetOnly) {
  auto camera = Tovra::GameObject::Create("camera");
  auto* own = camera->AddComponent<Tovra::Transform>();
  auto* look = camera->AddComponent<LookCamera>();
  own->set_position({0, 0, -5});
  Frames(1);  // no target: nothing turns
  EXPECT_EQ(own->rotation(), Tovra::Quaternion::identity());

  auto target = Tovra::GameObject::Create("target");
  auto* goal = target->AddComponent<Tovra::Transform>();
  // The target is at the camera's height and depth, 5 to the side, so looking at it means facing
  // straight along x.
  goal->set_position({5, 0, -5});
  look->target = goal;
  Frames(1);
  const Tovra::Vector3 facing = own->forward();
  EXPECT_NEAR(facing.x, 1, 1e-6);
  EXPECT_NEAR(facing.y, 0, 1e-6);
  EXPECT_NEAR(facing.z, 0, 1e-6);

  const Tovra::Quaternion before = own->rotation();
  // Moved before it is destroyed: a camera that still followed it would turn towards z, so an
  // unchanged rotation proves that the dead target is ignored although the field still refers to
  // it.
  goal->set_position({0, 0, 10});
  Tovra::Object::Destroy(target.get());
  Frames(1);
  EXPECT_EQ(own->rotation(), before);
}

TEST_F(SceneScriptsTest, PrefabUIEnvHoldsWhatItIsGiven) {
  auto env = Tovra::GameObject::Create("env");
  auto* holder = env->AddComponent<PrefabUIEnv>();
  auto prefab = Tovra::GameObject::Create("prefab");
  holder->SetPrefab(prefab.get());
  // The holder must refer to the very object it was given, not to a copy of it.
  EXPECT_EQ(holder->prefabInstance.get(), prefab.get());
}

}  // namespace
