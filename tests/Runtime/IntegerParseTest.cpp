/*
 * Checks the reader that splits decimal text into a sign and a 64-bit magnitude, and the typed
 * parses that keep to a signed range.
 */
#include "Sys/IntegerParse.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using Sys::DecimalRead;

TEST(IntegerParseTest, OnlyAsciiWhiteSpaceAroundTheNumber) {
  struct Case {
    const char* text;
    DecimalRead read;
    bool negative;
    uint64_t magnitude;
  };
  // Overflow is reported only if the whole text is a number: too many digits followed by x is
  // NotANumber, so reading goes on to the end after the overflow. "-0" keeps its sign.
  const Case cases[] = {
      {" \t\n\v\f\r42\r\n", DecimalRead::Ok, false, 42},
      {"-0", DecimalRead::Ok, true, 0},
      {"+18446744073709551615", DecimalRead::Ok, false, UINT64_MAX},
      {"\u00a042", DecimalRead::NotANumber, false, 0},  // no-break space
      {"42\u3000", DecimalRead::NotANumber, false, 0},  // ideographic space
      {"4 2", DecimalRead::NotANumber, false, 0},
      {"+-1", DecimalRead::NotANumber, false, 0},
      {"  ", DecimalRead::NotANumber, false, 0},
      {"0x10", DecimalRead::NotANumber, false, 0},
      {"18446744073709551616", DecimalRead::Overflow, false, 0},
      {"99999999999999999999x", DecimalRead::NotANumber, false, 0},
  };
  for (const auto& c : cases) {
    // Starts with values no failing case expects, to show that a failure resets both fields.
    Sys::DecimalInteger n{true, 99};
    EXPECT_EQ(Sys::ReadDecimalInteger(c.text, n), c.read) << c.text;
    EXPECT_EQ(n.negative, c.negative) << c.text;
    EXPECT_EQ(n.magnitude, c.magnitude) << c.text;
  }
}

TEST(IntegerParseTest, TypedParsesKeepToTheirRange) {
  int32_t small = 5;
  EXPECT_FALSE(Sys::TryParseInt32("\u00a07", small));
  EXPECT_EQ(small, 0);
  EXPECT_TRUE(Sys::TryParseInt32("2147483647", small));
  EXPECT_EQ(small, INT32_MAX);
  int64_t wide = 5;
  // One below the lowest int64_t still fits a 64-bit magnitude, so the signed range has to refuse
  // it.
  EXPECT_FALSE(Sys::TryParseInt64("-9223372036854775809", wide));
  EXPECT_EQ(wide, 0);
  EXPECT_FALSE(Sys::TryParseInt64("99999999999999999999", wide));
}

}  // namespace
