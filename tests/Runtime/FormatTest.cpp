/*
 * Checks how numbers, and composite strings with numbered items, turn into text, and how integers
 * are read back. Numbers go through Sys::ToString with a standard format such as F2 or a digit
 * pattern such as #,##0.00, and through Sys::Format as items with an optional width and format.
 * The culture, given as an argument or set by a CultureScope, decides separators, group sizes and
 * symbols. Standard formats round the exact binary value, while digit patterns round a shortened
 * decimal one, so the same number can give different texts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "ExpectRaises.h"
#include "Sys/Format.h"

namespace {

using Sys::CultureInfo;
const CultureInfo& Inv() { return CultureInfo::InvariantCulture(); }
const CultureInfo& Culture(const char* name) { return CultureInfo::GetCultureInfo(name); }

// A value, a format and the text they make in the invariant culture.
struct FormatCase {
  double value;
  const char* format;
  const char* text;
};

TEST(FormatTest, DefaultFloatingTextIsShortestRoundTrip) {
  struct Case {
    double value;
    const char* text;
  };
  // The text has the fewest digits that read back as the same double. Plain notation reaches from
  // 0.0001 up to below 1E+15; outside that the exponent form is used, with at least two exponent
  // digits. The sign of negative zero is kept.
  const Case cases[] = {
      {0.1, "0.1"},
      {1e15, "1E+15"},
      {1e14, "100000000000000"},
      {123456789012345680.0, "1.2345678901234568E+17"},
      {1e-5, "1E-05"},
      {0.0001, "0.0001"},
      {-0.0, "-0"},
      {0.0, "0"},
      {-60.0, "-60"},
      {1.0 / 3.0, "0.3333333333333333"},
      {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
      {5e-324, "5E-324"},
  };
  for (const auto& c : cases) EXPECT_EQ(Sys::ToString(c.value, Inv()), c.text);
  // A float is shortened by its own precision; widened to double first, 0.1f would give
  // 0.10000000149011612.
  EXPECT_EQ(Sys::ToString(0.1f, Inv()), "0.1");
  EXPECT_EQ(Sys::ToString(16777216.0f, Inv()), "16777216");
  // Float changes to the exponent form earlier than double: 1e8 already has it, while the double
  // 1e14 is still written out.
  EXPECT_EQ(Sys::ToString(1e8f, Inv()), "1E+08");
  EXPECT_EQ(Sys::ToString(std::numeric_limits<float>::max(), Inv()), "3.4028235E+38");
  EXPECT_EQ(Sys::ToString(0.3f, "R", Inv()), "0.3");
}

TEST(FormatTest, SpecialValuesUseCultureSymbols) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(Sys::ToString(std::nan(""), Inv()), "NaN");
  EXPECT_EQ(Sys::ToString(inf, Inv()), "Infinity");
  // The format and its precision have no effect on infinity or NaN; only the culture's symbol is
  // written.
  EXPECT_EQ(Sys::ToString(-inf, "F2", Inv()), "-Infinity");
  EXPECT_EQ(Sys::ToString(inf, Culture("en-US")), "∞");
  EXPECT_EQ(Sys::ToString(std::nan(""), Culture("ru-RU")), "не\u00A0число");
  EXPECT_EQ(Sys::ToString(-inf, Culture("ru")), "-∞");
  EXPECT_EQ(Sys::ToString(std::nanf(""), "N2", Culture("zh-TW")), "非數值");
  EXPECT_EQ(Sys::ToString(std::nan(""), Culture("zh-CN")), "NaN");
}

TEST(FormatTest, DecimalCommaCulture) {
  const auto& de = Culture("de-DE");
  EXPECT_EQ(Sys::ToString(1.5, de), "1,5");
  EXPECT_EQ(Sys::ToString(1234567.891, "N2", de), "1.234.567,89");
  EXPECT_EQ(Sys::ToString(-1234, "N0", de), "-1.234");
  EXPECT_EQ(Sys::ToString(1e-7, de), "1E-07");
  // The French group separator is the narrow no-break space U+202F, not an ordinary space.
  EXPECT_EQ(Sys::ToString(1234.5, "N1", Culture("fr-FR")), "1\u202F234,5");
  // Hindi groups the last three digits and then pairs, so 12345678 becomes 1,23,45,678.
  EXPECT_EQ(Sys::ToString(12345678, "N0", Culture("hi-IN")), "1,23,45,678");
  // Calls without a culture argument use the current one, which this scope sets to German for the
  // rest of the test.
  Sys::CultureScope scope(de);
  // 2.25 is exact in binary and so a true tie, which rounds away from zero to 2,3.
  EXPECT_EQ(Sys::ToString(2.25f, "F1"), "2,3");
  EXPECT_EQ(Sys::Format("{0:F1} {1}", 0.5, 7), "0,5 7");
}

TEST(FormatTest, StandardFormats) {
  // F and N round the exact stored value, with ties away from zero: 0.125 is exact and gives 0.13,
  // while 1.005 is stored slightly below its name and gives 1.00. The sign stays even when all
  // digits round to zero, as in -0.00. Without a precision F and N use two decimals and E six. E
  // writes at least three exponent digits, G and R at least two.
  const FormatCase cases[] = {
      {1.25, "F1", "1.3"},
      {1.005, "F2", "1.00"},
      {2.5, "F0", "3"},
      {-2.5, "F0", "-3"},
      {0.125, "F2", "0.13"},
      {-0.001, "F2", "-0.00"},
      {1234.5, "F", "1234.50"},
      {999.96, "F1", "1000.0"},
      {1234567.5, "N", "1,234,567.50"},
      {0.5, "N0", "1"},
      {1234.5678, "E2", "1.23E+003"},
      {1234.5678, "e", "1.234568e+003"},
      {0.0, "E", "0.000000E+000"},
      {-1.5e-10, "E1", "-1.5E-010"},
      {123.456, "G5", "123.46"},
      {0.000012345, "G3", "1.23E-05"},
      {123456.0, "G3", "1.23E+05"},
      {0.1, "G17", "0.10000000000000001"},
      {1e15, "R", "1E+15"},
      {12.5, "g2", "13"},
      {1.5e20, "g3", "1.5e+20"},
      // Near and at ties: only the exact binary value decides.
      {2.675, "F2", "2.67"},
      {0.0006, "F3", "0.001"},
      {9.9995, "F3", "9.999"},
      {999.9996, "F3", "1000.000"},
      {1e-320, "F2", "0.00"},
      {123456789.125, "N2", "123,456,789.13"},
      {0.5, "F0", "1"},
      {1.5, "F0", "2"},
      {2.5e-7, "E0", "2E-007"},
      {0.15, "F1", "0.1"},
      {0.35, "F1", "0.3"},
      {0.45, "F1", "0.5"},
  };
  for (const auto& c : cases) EXPECT_EQ(Sys::ToString(c.value, c.format, Inv()), c.text) << c.format;
}

// Fixed formats round at a place counted from the value's first digit: values a
// hair from a power of ten, and values beyond the common decades, find it too.
TEST(FormatTest, FixedFormatsAtDecadeEdges) {
  // nextafter gives the neighbouring double. The one just below 1000 rounds up at two decimals and
  // gains a digit in front, while the one just below 0.1 must still show 0.09999999999999999 at 17
  // decimals. 1e23 has no exact double, so N0 writes the integer that is really stored.
  const FormatCase cases[] = {
      {std::nextafter(1000.0, 0.0), "F2", "1000.00"},
      {std::nextafter(1000.0, 2000.0), "F2", "1000.00"},
      {std::nextafter(0.1, 0.0), "F17", "0.09999999999999999"},
      {std::nextafter(0.1, 1.0), "F17", "0.10000000000000002"},
      {std::nextafter(1e15, 0.0), "F1", "999999999999999.9"},
      {999999999999999.9, "F0", "1000000000000000"},
      {9.9999999999999995e-8, "F9", "0.000000100"},
      {-9.9999999999999995e-8, "F8", "-0.00000010"},
      {1e22, "F1", "10000000000000000000000.0"},
      {std::nextafter(1e22, 0.0), "F0", "9999999999999997902848"},
      {1e23, "N0", "99,999,999,999,999,991,611,392"},
      {1.5e-23, "F24", "0.000000000000000000000015"},
      {0.095, "N1", "0.1"},
  };

  for (const auto& c : cases) EXPECT_EQ(Sys::ToString(c.value, c.format, Inv()), c.text) << c.format;
  // 1e300 has a first digit and 300 more, hence 301 characters. The 525 at the end of the checked
  // part belongs to the stored binary value, so the digits are not padded with zeros.
  std::string huge = Sys::ToString(1e300, "F0", Inv());
  EXPECT_EQ(huge.size(), 301u);
  EXPECT_EQ(huge.substr(0, 20), "10000000000000000525");
  // -32768 is the lowest int16_t, and its magnitude does not fit the same type.
  EXPECT_EQ(Sys::Format(Inv(), "{0}|{1}|{2}", -42, 0, static_cast<int16_t>(-32768)), "-42|0|-32768");
}

TEST(FormatTest, IntegerFormats) {
  // The precision counts digits only; the minus sign comes on top.
  EXPECT_EQ(Sys::ToString(-5, "D3", Inv()), "-005");
  // X writes the two's complement in the width of the argument's type, so -1 gives eight digits as
  // an int and two as an int8_t.
  EXPECT_EQ(Sys::ToString(-1, "X", Inv()), "FFFFFFFF");
  EXPECT_EQ(Sys::ToString(static_cast<int8_t>(-1), "X", Inv()), "FF");
  EXPECT_EQ(Sys::ToString(255u, "x4", Inv()), "00ff");
  EXPECT_EQ(Sys::ToString(1234567, "N0", Inv()), "1,234,567");
  EXPECT_EQ(Sys::ToString(1234, "F2", Inv()), "1234.00");
  // With fewer significant digits than the number has, G turns an integer into exponent form as it
  // does a double.
  EXPECT_EQ(Sys::ToString(12345, "G3", Inv()), "1.23E+04");
  // The magnitude of the lowest int64_t is one more than the highest, so negating it in its own
  // type would overflow.
  EXPECT_EQ(Sys::ToString(std::numeric_limits<int64_t>::min(), Inv()), "-9223372036854775808");
  EXPECT_EQ(Sys::ToString(std::numeric_limits<uint64_t>::max(), "N0", Inv()), "18,446,744,073,709,551,615");
  EXPECT_EQ(Sys::ToString(-4, "N0", Inv()), "-4");
  EXPECT_EQ(Sys::ToString(0, "N0", Inv()), "0");
  EXPECT_EQ(Sys::ToString(true), "True");
}

TEST(FormatTest, DigitPatterns) {
  struct Case {
    double value;
    const char* format;
    const char* text;
  };
  // A 0 forces a digit and a # shows one only if it is there, so zero under # alone gives empty
  // text. The minus sign goes when the result is all zeros, unlike with F2. Cutting to 15
  // significant digits comes first: 1.005 becomes exactly 1.00500000000000, a tie that rounds up
  // to 1.01, and 0.1 + 0.2 loses its trailing 4 and gives 0.3.
  const Case cases[] = {
      {1234567, "###,###,###,###", "1,234,567"},
      {-1234, "###,###,###,###", "-1,234"},
      {999, "###,###,###,###", "999"},
      {0, "###,###,###,###", ""},
      {0, "#,##0", "0"},
      {1234.5678, "#,##0.00", "1,234.57"},
      {1.5, "0.##", "1.5"},
      {2, "0.0#", "2.0"},
      {-0.001, "0.00", "0.00"},
      {0.5, "#", "1"},
      {7, "000", "007"},
      {0.25, ".0", ".3"},
      // Patterns work from the first 15 significant digits, unlike F and N.
      {1.005, "0.00", "1.01"},
      {12345678901234567.0, "#,##0", "12,345,678,901,234,600"},
      {0.1 + 0.2, "0.#################", "0.3"},
      {2.675, "#.##", "2.68"},
  };
  for (const auto& c : cases) EXPECT_EQ(Sys::ToString(c.value, c.format, Inv()), c.text) << c.format;
  EXPECT_EQ(Sys::ToString(1234567, "###,###,###,###", Inv()), "1,234,567");
  EXPECT_EQ(Sys::ToString(int64_t{-1234567890123}, "###,###,###,###,###,###,###", Culture("de-DE")),
            "-1.234.567.890.123");
  EXPECT_EQ(Sys::ToString(0, "###,###", Inv()), "");
  // One comma between digit places turns grouping on for the whole number; the group sizes come
  // from the culture, not from where the comma stands.
  EXPECT_EQ(Sys::ToString(12345678, "#,#", Culture("hi-IN")), "1,23,45,678");
  // A float pattern works from seven significant digits: the stored 16777216 becomes 1677722 and a
  // filled-in zero.
  EXPECT_EQ(Sys::ToString(16777217.0f, "0", Inv()), "16777220");
  EXPECT_EQ(Sys::ToString(0.1f, "0.000000000", Inv()), "0.100000000");
}

TEST(FormatTest, InvalidSpecifiersRaise) {
  // A valid start is not enough: the x in F1x raises. Sections split by a semicolon, a percent
  // sign, a quoted literal, a comma that ends the whole part and a second decimal point raise too,
  // rather than being copied into the text.
  for (const char* format : {"Q", "F1x", "#,##0;(#)", "N-1", "F1234567890", "0.00%", "#,", "0,.0", "0.0.0", "'x'0"})
    EXPECT_RAISES(Sys::ToString(1.5, format, Inv()), Sys::FormatException, "Format specifier was invalid.");
  // D and X are valid for integers only, so the same letters that work in IntegerFormats raise for
  // a double.
  EXPECT_RAISES(Sys::ToString(1.5, "D", Inv()), Sys::FormatException, "Format specifier was invalid.");
  EXPECT_RAISES(Sys::ToString(1.5, "X2", Inv()), Sys::FormatException, "Format specifier was invalid.");
}

// An argument of a type the formatter does not know itself. An item without a format uses the
// plain ToString, and one with a format passes it on, so {0:D2} pads both coordinates.
struct Point {
  int x, y;
  std::string ToString() const { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }
  std::string ToString(std::string_view format) const {
    return "(" + Sys::ToString(x, format, Inv()) + ", " + Sys::ToString(y, format, Inv()) + ")";
  }
};

TEST(FormatTest, CompositeItems) {
  // A negative width pads on the right and a positive one on the left.
  EXPECT_EQ(Sys::Format(Inv(), "{0,-6}|{1:F2}|{2,5}", "ab", 3.14159, 42), "ab    |3.14|   42");
  EXPECT_EQ(Sys::Format(Inv(), "{{x}} {0}{0}", 1), "{x} 11");
  // Spaces are allowed after the index and around the width, but not before the index: "{ 0}" is
  // among the malformed formats below.
  EXPECT_EQ(Sys::Format(Inv(), "{0 , -3 }|", 7), "7  |");
  EXPECT_EQ(Sys::Format(Inv(), "{0,3}", "\U0001F600"), " \U0001F600");  // two UTF-16 units
  // A null argument gives empty text and no error.
  EXPECT_EQ(Sys::Format(Inv(), "[{0}]", nullptr), "[]");
  EXPECT_EQ(Sys::Format(Inv(), "no items"), "no items");
  EXPECT_EQ(Sys::Format(Inv(), "{0} {0:D2}", Point{1, 2}), "(1, 2) (01, 02)");
  // A shared pointer is formatted as the object it points to.
  EXPECT_EQ(Sys::Format(Inv(), "{0}", std::make_shared<Point>(Point{3, 4})), "(3, 4)");
  EXPECT_EQ(Sys::Format(Inv(), "{0}|{1}|{2}", true, std::string("가"), 2.5f), "True|가|2.5");
}

TEST(FormatTest, BoxedArguments) {
  // The format applies to the type inside the box, so a boxed int under N1 gives 42.0. An empty
  // box gives empty text, like nullptr.
  std::vector<Sys::Object> args{Sys::Object(42), Sys::Object(std::string("s")), Sys::Object(), Sys::Object(1.5)};
  EXPECT_EQ(Sys::FormatObjects(Inv(), "{0:N1} {1} [{2}] {3}", args), "42.0 s [] 1.5");
  EXPECT_EQ(Sys::FormatObjects(Culture("de-DE"), "{0}", {Sys::Object(1.5)}), "1,5");
}

TEST(FormatTest, CompositeErrors) {
  // An index or width of 1000000 counts as malformed text, whereas a smaller index with no
  // argument behind it, such as {1} below, gets the index error.
  const char* malformed[] = {"{",     "{0",   "{a}",  "}",     "x}y",       "{0,}",       "{0:{}",
                             "{0,x}", "{-1}", "{ 0}", "{0 x}", "{1000000}", "{0,1000000}"};
  for (const char* format : malformed)
    EXPECT_RAISES(Sys::Format(Inv(), format, 1), Sys::FormatException, "Input string was not in a correct format.")
        << format;
  EXPECT_RAISES(
      Sys::Format(Inv(), "{1}", 1), Sys::FormatException,
      "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
  EXPECT_RAISES(
      Sys::Format(Inv(), "{0}"), Sys::FormatException,
      "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
  EXPECT_RAISES(Sys::Format(Inv(), "{0:Q}", 1), Sys::FormatException, "Format specifier was invalid.");
}

TEST(FormatTest, IntegerParsing) {
  struct Case {
    const char* text;
    bool ok;
    int32_t value;
  };
  const Case cases[] = {{" 42 ", true, 42},       {"+7", true, 7},          {"-2147483648", true, INT32_MIN},
                        {"2147483648", false, 0}, {"4x", false, 0},         {"", false, 0},
                        {"-", false, 0},          {"\t-0012\n", true, -12}, {"1 2", false, 0}};
  for (const auto& c : cases) {
    // The start value of 99 shows that a failed parse writes 0 and does not leave the variable
    // alone.
    int32_t v = 99;
    EXPECT_EQ(Sys::TryParseInt32(c.text, v), c.ok) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
  int64_t big = 0;
  // The lowest value has a magnitude one above the highest, so the limit depends on the sign.
  EXPECT_TRUE(Sys::TryParseInt64("-9223372036854775808", big));
  EXPECT_EQ(big, INT64_MIN);
  EXPECT_FALSE(Sys::TryParseInt64("9223372036854775808", big));
}

}  // namespace
