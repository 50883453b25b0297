#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>
#include "CaseName.h"
#include "Jorl/Processor/EventQueueHelper.h"

namespace {

using Jorl::EventQueueHelper;

struct MSecCase {
  const char* name;
  float seconds;
  std::int64_t expected;
};
KETTA_CASE_PRINTS_NAME(MSecCase)

class ToMSec : public testing::TestWithParam<MSecCase> {};

INSTANTIATE_TEST_SUITE_P(
    Cases, ToMSec,
    testing::Values(MSecCase{"OneAndAHalf", 1.5f, 1500}, MSecCase{"RoundsToOneAndAHalfThenTruncates", 0.0015f, 1},
                    MSecCase{"NegativeTruncatesTowardZero", -0.0015f, -1}, MSecCase{"BelowOne", 0.00025f, 0},
                    MSecCase{"NaNIsZero", std::numeric_limits<float>::quiet_NaN(), 0},
                    MSecCase{"HugeSaturates", 1e17f, std::numeric_limits<std::int64_t>::max()},
                    MSecCase{"InfinitySaturates", std::numeric_limits<float>::infinity(),
                             std::numeric_limits<std::int64_t>::max()},
                    MSecCase{"NegativeHugeSaturates", -1e17f, std::numeric_limits<std::int64_t>::min()}),
    ketta::test::CaseName());

TEST_P(ToMSec, TruncatesTheSinglePrecisionProduct) {
  EXPECT_EQ(EventQueueHelper::ToMSec(GetParam().seconds), GetParam().expected);
}

TEST(ToSec, DividesInSinglePrecision) {
  EXPECT_EQ(EventQueueHelper::ToSec(1500), 1.5f);
  EXPECT_EQ(EventQueueHelper::ToSec(-250), -0.25f);
  // Above 2^24 the count is rounded to a float first.
  EXPECT_EQ(EventQueueHelper::ToSec(16777217), 16777.216f);
  EXPECT_EQ(EventQueueHelper::ToSec(16777217), EventQueueHelper::ToSec(16777216));
}

}  // namespace
