/*
 * Checks that a ray brings its direction to unit length at construction and in the setter,
 * measures points from its origin in those units, and prints by the current culture unless given a
 * format.
 */
#include <gtest/gtest.h>

#include <memory>

#include "MathLib/Ray.h"
#include "Sys/Culture.h"

namespace {

using BraskCoreLib::MathLib::Ray;
using BraskCoreLib::MathLib::Vector3;

TEST(Ray, StoresItsDirectionNormalised) {
  Ray ray({1, 2, 3}, {0, 0, 5});
  EXPECT_TRUE(ray.direction().Equals(Vector3(0, 0, 1)));
  EXPECT_TRUE(ray.GetPoint(2).Equals(Vector3(1, 2, 5)));
  EXPECT_TRUE(ray.GetPoint(-1).Equals(Vector3(1, 2, 2)));
  ray.direction({3, 0, 4});
  EXPECT_TRUE(ray.direction().Equals(Vector3(0.6f, 0, 0.8f)));
  ray.origin({10, 0, -4});
  EXPECT_TRUE(ray.origin().Equals(Vector3(10, 0, -4)));
}

TEST(Ray, AShortDirectionIsZeroAndEveryPointIsTheOrigin) {
  // A length of 1E-5f is still too short to normalise, so it is treated like the zero vector, and
  // a distance of 100 then adds nothing to the origin.
  for (Vector3 dir : {Vector3(0, 0, 0), Vector3(1E-5f, 0, 0)}) {
    Ray ray({1, 2, 3}, dir);
    EXPECT_TRUE(ray.direction().Equals(Vector3::zero()));
    EXPECT_TRUE(ray.GetPoint(100).Equals(Vector3(1, 2, 3)));
  }
}

TEST(Ray, HoldersShareOneRay) {
  auto first = std::make_shared<Ray>(Vector3(0, 0, 0), Vector3(1, 0, 0));
  std::shared_ptr<Ray> second = first;
  second->direction({0, 2, 0});
  second->origin({5, 5, 5});
  EXPECT_TRUE(first->direction().Equals(Vector3(0, 1, 0)));
  EXPECT_TRUE(first->origin().Equals(Vector3(5, 5, 5)));
}

TEST(Ray, TextForms) {
  Ray ray({1.25f, 0, -3}, {0, 0, 2});
  Sys::CultureScope scope("de-DE");
  EXPECT_EQ(ray.ToString(), "Origin: (1,3, 0,0, -3,0), Dir: (0,0, 0,0, 1,0)");
  EXPECT_EQ(ray.ToString("F2"), "Origin: (1.25, 0.00, -3.00), Dir: (0.00, 0.00, 1.00)");
}

}  // namespace
