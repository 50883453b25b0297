#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "Tovra/Color.h"
#include "Tovra/ColorUtility.h"

using Tovra::Color;
using Tovra::Color32;
using Tovra::ColorUtility;

namespace {

struct ParseCase {
  std::string text;
  Color32 expected;
};

// Case names show the text parsed and the colour expected, not the case's bytes.
void PrintTo(const ParseCase& c, std::ostream* os) {
  *os << '"' << c.text << "\" -> " << int(c.expected.r) << "," << int(c.expected.g) << "," << int(c.expected.b) << ","
      << int(c.expected.a);
}

class HtmlColourParses : public ::testing::TestWithParam<ParseCase> {};

TEST_P(HtmlColourParses, ToTheColour) {
  Color c(0.1f, 0.2f, 0.3f, 0.4f);
  ASSERT_TRUE(ColorUtility::TryParseHtmlString(GetParam().text, c)) << GetParam().text;
  EXPECT_EQ(Color32(c), GetParam().expected) << GetParam().text;
  EXPECT_EQ(c, Color(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Forms, HtmlColourParses,
    ::testing::Values(ParseCase{"#F80", {255, 136, 0, 255}}, ParseCase{"#f808", {255, 136, 0, 136}},
                      ParseCase{"#1E90ff", {30, 144, 255, 255}}, ParseCase{"#1E90FF80", {30, 144, 255, 128}},
                      ParseCase{"#00000000", {0, 0, 0, 0}}, ParseCase{"red", {255, 0, 0, 255}},
                      ParseCase{"DarkBlue", {0, 0, 160, 255}}, ParseCase{"lightblue", {173, 216, 230, 255}},
                      ParseCase{"GREY", {128, 128, 128, 255}}, ParseCase{"orange", {255, 165, 0, 255}},
                      ParseCase{"magenta", {255, 0, 255, 255}}));

class HtmlColourFails : public ::testing::TestWithParam<std::string> {};

TEST_P(HtmlColourFails, AndLeavesTheColour) {
  const Color before(0.1f, 0.2f, 0.3f, 0.4f);
  Color c = before;
  EXPECT_FALSE(ColorUtility::TryParseHtmlString(GetParam(), c)) << GetParam();
  EXPECT_EQ(c, before);
}

INSTANTIATE_TEST_SUITE_P(Forms, HtmlColourFails,
                         ::testing::Values("", "#", "#1", "#12", "#12345", "#1234567", "#123456789", "#GG0000",
                                           "FF0000", " red", "red ", "#FF 000", "rebeccapurple", "gray", "#-12"));

TEST(Color32, ConvertsFloatChannelsRangeChecked) {
  EXPECT_EQ(Color32(Color(0.5f, 1.0f, 0.0f, 0.2f)), Color32(128, 255, 0, 51));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(Color32(Color(nan, -1.0f, 7.0f, inf)), Color32(0, 0, 255, 255));
  EXPECT_EQ(Color32(Color(-inf, 0, 0, 0)), Color32(0, 0, 0, 0));
}

TEST(Color32, BytesRoundTripThroughColor) {
  for (int v = 0; v < 256; ++v) {
    const auto b = static_cast<std::uint8_t>(v);
    EXPECT_EQ(Color32(Color(Color32(b, b, b, b))), Color32(b, b, b, b)) << v;
  }
}

}  // namespace
