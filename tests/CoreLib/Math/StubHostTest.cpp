// A host that supplies a stand-in Euler conversion, to pin what the library does
// with the host's answer, and how bindings behave once made.
#include <gtest/gtest.h>

#include "ExpectRaises.h"
#include "MathLib/Quaternion.h"
#include "Sys/Exception.h"
#include "Tovra/HostBindings.h"
#include "Tovra/VectorMath.h"

namespace {

using BraskCoreLib::MathLib::Quaternion;
using BraskCoreLib::MathLib::Vector3;

// The Euler angles (radians) the stand-in host answers.
Tovra::Vector3 g_euler;

void StubToEuler(const Tovra::Quaternion&, Tovra::Vector3& ret) { ret = g_euler; }
void OtherToEuler(const Tovra::Quaternion&, Tovra::Vector3& ret) { ret = {1, 1, 1}; }

class StubHost : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Tovra::HostBindings::Register<Tovra::VectorMath::QuaternionToEuler>(Tovra::VectorMath::kQuaternionToEulerRad,
                                                                        &StubToEuler);
  }
};

struct PositiveCase {
  float degrees;
  float want;
};

// The host answers radians; eulerAngles turns them into degrees and moves each
// by at most one turn into about [0, 360).
TEST_F(StubHost, EulerAnglesMovesEachComponentByOneTurnAtMost) {
  const PositiveCase cases[] = {
      {-90, 270}, {-0.005f, -0.005f}, {359.995f, -0.005f}, {360, 0}, {-400, -40}, {45, 45}, {720, 360},
  };
  for (const auto& c : cases) {
    float radians = c.degrees / 57.29578f;
    g_euler = {radians, 0, radians};
    Vector3 e = Quaternion::identity().eulerAngles();
    float degrees = radians * 57.29578f;
    EXPECT_NEAR(degrees, c.degrees, 1e-4f);
    EXPECT_NEAR(e.x, c.want, 1e-3f) << c.degrees;
    EXPECT_EQ(e.y, 0.0f);
    EXPECT_EQ(e.z, e.x);
  }
  g_euler = {1.5f, -2.5f, 0.25f};
  EXPECT_TRUE(Quaternion::identity().ToEuler().Equals(Vector3(1.5f, -2.5f, 0.25f)));
}

TEST_F(StubHost, ABindingOnceMadeIsKept) {
  g_euler = {0.5f, 0, 0};
  EXPECT_EQ(Quaternion::identity().ToEulerAngles().x, 0.5f);
  Tovra::HostBindings::Register<Tovra::VectorMath::QuaternionToEuler>(Tovra::VectorMath::kQuaternionToEulerRad,
                                                                      &OtherToEuler);
  EXPECT_EQ(Quaternion::identity().ToEulerAngles().x, 0.5f);
  // A fresh lookup sees the replacement.
  auto* found =
      Tovra::HostBindings::Find<Tovra::VectorMath::QuaternionToEuler>(Tovra::VectorMath::kQuaternionToEulerRad);
  Tovra::Vector3 out;
  found(Tovra::Quaternion(), out);
  EXPECT_EQ(out.x, 1.0f);
}

TEST_F(StubHost, AnOperationOfAnotherShapeIsMissing) {
  EXPECT_RAISES(Tovra::HostBindings::Find<Tovra::VectorMath::QuaternionUnary>(Tovra::VectorMath::kQuaternionToEulerRad),
                Sys::MissingMethodException, "Method not found: 'Tovra.Quaternion::Internal_ToEulerRad_Injected'.");
  EXPECT_RAISES(Tovra::HostBindings::Find<Tovra::VectorMath::QuaternionUnary>("Nobody::Nothing"),
                Sys::MissingMethodException, "Method not found: 'Nobody::Nothing'.");
}

}  // namespace
