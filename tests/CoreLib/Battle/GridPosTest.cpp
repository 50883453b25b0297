#include <gtest/gtest.h>

#include <climits>

#include "GridPos.h"
#include "Sys/Culture.h"

namespace {

using KettaBattleLib::GridPos;

TEST(GridPos, InvalidIsMinusOneMinusOne) {
  EXPECT_TRUE(GridPos(-1, -1).IsInvalid());
  EXPECT_FALSE(GridPos(-1, 0).IsInvalid());
  EXPECT_FALSE(GridPos(0, 0).IsInvalid());
  EXPECT_FALSE(GridPos::Zero.IsInvalid());
  EXPECT_EQ(GridPos::Zero.X, 0);
  EXPECT_EQ(GridPos::Zero.Y, 0);
}

TEST(GridPos, EqualsOnlyAnotherCell) {
  EXPECT_TRUE(GridPos(3, -2).Equals(Sys::Object(GridPos(3, -2))));
  EXPECT_FALSE(GridPos(3, -2).Equals(Sys::Object(GridPos(-2, 3))));
  EXPECT_FALSE(GridPos(1, 0).Equals(Sys::Object(1)));
  EXPECT_FALSE(GridPos(0, 0).Equals(Sys::Object()));
  EXPECT_EQ(GridPos(3, -2).GetHashCode(), GridPos(3, -2).GetHashCode());
  EXPECT_NE(GridPos(3, -2).GetHashCode(), GridPos(-2, 3).GetHashCode());
}

TEST(GridPos, DistancesAndDirections) {
  EXPECT_EQ(GridPos(1, 2).getDistSq(GridPos(4, 6)), 25);
  // Wraps in 32 bits: each difference is 1.
  EXPECT_EQ(GridPos(INT_MIN, INT_MIN).getDistSq(GridPos(INT_MAX, INT_MAX)), 2);
  EXPECT_EQ(GridPos(46341, 0).getDistSq(GridPos(0, 0)), static_cast<int32_t>(46341u * 46341u));
  EXPECT_TRUE(GridPos::GetNormalizedDir({2, 5}, {-7, 5}).Equals(GridPos(-1, 0)));
  EXPECT_TRUE(GridPos(0, 0).getNormalized().Equals(GridPos(0, 0)));
  EXPECT_TRUE(GridPos(-9, 4).getNormalized().Equals(GridPos(-1, 1)));
  EXPECT_TRUE(GridPos(INT_MIN, INT_MAX).getNormalized().Equals(GridPos(-1, 1)));
  // The sign of the wrapped difference: INT_MAX - INT_MIN wraps to -1.
  EXPECT_TRUE(GridPos::GetNormalizedDir({INT_MIN, 0}, {INT_MAX, 0}).Equals(GridPos(-1, 0)));
}

TEST(GridPos, TextHasNoSpace) {
  Sys::CultureScope scope("de-DE");
  EXPECT_EQ(GridPos(-1, -1).ToString(), "-1,-1");
  EXPECT_EQ(GridPos(3, -2).ToString(), "3,-2");
  EXPECT_EQ(GridPos(12345, 0).ToString(), "12345,0");
}

}  // namespace
