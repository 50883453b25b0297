/*
 * Checks that look rotations and Transform::LookAt turn the forward axis toward a wanted
 * direction. Most checks apply the rotation to an axis and compare the resulting vector, which
 * shows the turn itself rather than the quaternion's components. The edge cases are a zero
 * direction, a direction along up, and a target at the transform's own position.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "Tovra/Object.h"
#include "Tovra/Quaternion.h"
#include "Tovra/Scene.h"
#include "Tovra/Transform.h"

namespace {

using Tovra::Quaternion;
using Tovra::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-6f);
  EXPECT_NEAR(actual.y, expected.y, 1e-6f);
  EXPECT_NEAR(actual.z, expected.z, 1e-6f);
}

struct LookCase {
  const char* name;
  Vector3 forward;
  Vector3 expectedForward;
  Vector3 expectedUp;
};
KETTA_CASE_PRINTS_NAME(LookCase)

class LookRotation : public testing::TestWithParam<LookCase> {};

// In ForwardAndUp, (0, 1, 1) has length 1.414, which gives 0.7071 per component; up then tilts
// back to stay at a right angle: 0.5 - 0.5 = 0.
INSTANTIATE_TEST_SUITE_P(
    Directions, LookRotation,
    testing::Values(LookCase{"Forward", {0, 0, 1}, {0, 0, 1}, {0, 1, 0}},
                    LookCase{"Right", {1, 0, 0}, {1, 0, 0}, {0, 1, 0}},
                    LookCase{"BackLongerThanOne", {0, 0, -3}, {0, 0, -1}, {0, 1, 0}},
                    LookCase{"Left", {-1, 0, 0}, {-1, 0, 0}, {0, 1, 0}},
                    LookCase{"ForwardAndUp", {0, 1, 1}, {0, 0.70710677f, 0.70710677f}, {0, 0.70710677f, -0.70710677f}}),
    ketta::test::CaseName());

TEST_P(LookRotation, TurnsForwardAndKeepsUpAsNearAsItCan) {
  const Quaternion q = Quaternion::LookRotation(GetParam().forward, Vector3::up());
  ExpectNear(q * Vector3::forward(), GetParam().expectedForward);
  ExpectNear(q * Vector3::up(), GetParam().expectedUp);
}

TEST(LookRotationEdges, ZeroForwardIsNoTurnAndForwardAlongUpStillFacesIt) {
  EXPECT_EQ(Quaternion::LookRotation({0, 0, 0}, Vector3::up()), Quaternion::identity());
  // Only forward is checked, as a direction parallel to up leaves the roll around it open.
  const Quaternion q = Quaternion::LookRotation({0, 2, 0}, Vector3::up());
  ExpectNear(q * Vector3::forward(), {0, 1, 0});
}

TEST(Transform, LookAtTurnsTowardTheTargetAndIgnoresItsOwnPoint) {
  auto go = Tovra::GameObject::Create("eye");
  auto* t = go->AddComponent<Tovra::Transform>();
  t->set_position({1, 0, 1});
  t->LookAt(Vector3{1, 0, 5});
  ExpectNear(t->forward(), {0, 0, 1});
  t->LookAt(Vector3{-3, 0, 1});
  ExpectNear(t->forward(), {-1, 0, 0});
  const Quaternion before = t->rotation();
  t->LookAt(Vector3{1, 0, 1});
  EXPECT_EQ(t->rotation(), before);
  // The test has no fixture, so it empties the shared active scene itself.
  Tovra::Scene::Active().Clear();
}

}  // namespace
