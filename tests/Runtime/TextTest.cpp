#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "ExpectRaises.h"
#include "Sys/Text.h"

namespace {

const std::string kEmoji = "\U0001F600";  // surrogate pair D83D DE00

TEST(TextTest, Utf16LengthIndexAndByteOffset) {
  std::string s = "a" + kEmoji + "가b";
  EXPECT_EQ(Sys::Utf16Length(s), 5);
  EXPECT_EQ(Sys::Utf16ByteOffset(s, 0), 0u);
  EXPECT_EQ(Sys::Utf16ByteOffset(s, 1), 1u);
  EXPECT_EQ(Sys::Utf16ByteOffset(s, 3), 5u);
  EXPECT_EQ(Sys::Utf16ByteOffset(s, 4), 8u);
  EXPECT_EQ(Sys::Utf16ByteOffset(s, 5), s.size());
  EXPECT_RAISES(Sys::Utf16ByteOffset(s, 2), Sys::ArgumentException, "Index falls inside a surrogate pair.", "index");
  EXPECT_RAISES(Sys::Utf16ByteOffset(s, 6), Sys::ArgumentException,
                "Index was out of range. Must be non-negative and less than or equal to the length.", "index");
  EXPECT_EQ(Sys::Utf16Index(s, 0), 0);
  EXPECT_EQ(Sys::Utf16Index(s, 3), 1);  // inside the emoji's bytes
  EXPECT_EQ(Sys::Utf16Index(s, 5), 3);
  EXPECT_EQ(Sys::Utf16Index(s, s.size()), 5);
  EXPECT_EQ(Sys::Utf16At(s, 1), u'\xD83D');
  EXPECT_EQ(Sys::Utf16At(s, 2), u'\xDE00');
  EXPECT_EQ(Sys::Utf16At(s, 3), u'가');
  EXPECT_RAISES(Sys::Utf16At(s, 5), Sys::IndexOutOfRangeException, "Index was outside the bounds of the array.");
}

TEST(TextTest, SubstringByUnitsReplacesACutPairHalf) {
  std::string s = "a" + kEmoji + "b";
  EXPECT_EQ(Sys::Utf16Substring(s, 1, 2), kEmoji);
  EXPECT_EQ(Sys::Utf16Substring(s, 0, 2), "a\uFFFD");
  EXPECT_EQ(Sys::Utf16Substring(s, 4, 0), "");
  EXPECT_RAISES(Sys::Utf16Substring(s, 3, 2), Sys::ArgumentException,
                "Index and length must refer to a location within the string.", "length");
  EXPECT_RAISES(Sys::Utf16Substring(s, -1, 1), Sys::ArgumentException, "StartIndex cannot be less than zero.",
                "startIndex");
  EXPECT_RAISES(Sys::Utf16Substring(s, 5, 0), Sys::ArgumentException,
                "startIndex cannot be larger than length of string.", "startIndex");
  EXPECT_RAISES(Sys::Utf16Substring(s, 1, -1), Sys::ArgumentException, "Length cannot be less than zero.", "length");
}

TEST(TextTest, OrdinalOrderIsUtf16NotBytes) {
  struct Case {
    std::string a, b;
    int expected;
  };
  const Case cases[] = {
      {"\uE000", kEmoji, 1},        // byte order says less; UTF-16 says 0xE000 > 0xD83D
      {"\uFFFF", "\U00010000", 1},  // same again at the top of the plane
      {"\uD7FF", kEmoji, -1},       // below the surrogates both orders agree
      {"x" + kEmoji, "x\uFF5E", -1},
      {"\U0001F600", "\U0001F601", -1},  // same lead unit, trail decides
      {"abc", "abd", -1},
      {"ab", "abc", -1},
      {"", "", 0},
      {"B", "a", -1},
      {"가나", "가나", 0},
  };
  for (const auto& c : cases) {
    int r = Sys::CompareOrdinal(c.a, c.b);
    EXPECT_EQ((r > 0) - (r < 0), c.expected) << c.a << " vs " << c.b;
    int back = Sys::CompareOrdinal(c.b, c.a);
    EXPECT_EQ((back > 0) - (back < 0), -c.expected) << c.b << " vs " << c.a;
  }
}

TEST(TextTest, OrdinalIgnoreCase) {
  EXPECT_TRUE(Sys::EqualsOrdinalIgnoreCase("HotUpdate", "hOTuPDATE"));
  EXPECT_TRUE(Sys::EqualsOrdinalIgnoreCase("ÄÖü", "äöÜ"));
  EXPECT_FALSE(Sys::EqualsOrdinalIgnoreCase("ı", "I"));  // dotless i keeps its form
  EXPECT_FALSE(Sys::EqualsOrdinalIgnoreCase("ab", "abc"));
  // Letters compare as upper case: "_" (0x5F) sorts after them, though before "a" ordinally.
  EXPECT_GT(Sys::CompareOrdinalIgnoreCase("_", "a"), 0);
  EXPECT_LT(Sys::CompareOrdinal("_", "a"), 0);
  EXPECT_LT(Sys::CompareOrdinalIgnoreCase("a", "B"), 0);
  EXPECT_EQ(Sys::IndexOfOrdinal(kEmoji + "abc", "bc"), 3);
  EXPECT_EQ(Sys::IndexOfOrdinal("abc", "x"), -1);
  EXPECT_EQ(Sys::IndexOfOrdinal("abc", ""), 0);
}

TEST(TextTest, WhiteSpaceAndTrimming) {
  for (char32_t c : {U'\t', U'\n', U'\v', U'\f', U'\r', U' ', U'\u0085', U'\u00A0', U'\u1680', U'\u2000', U'\u200A',
                     U'\u2028', U'\u2029', U'\u202F', U'\u205F', U'\u3000'})
    EXPECT_TRUE(Sys::IsWhiteSpace(c)) << static_cast<uint32_t>(c);
  for (char32_t c : {U'\u200B', U'\uFEFF', U'a', U'\u180E', U'\0'})
    EXPECT_FALSE(Sys::IsWhiteSpace(c)) << static_cast<uint32_t>(c);
  EXPECT_EQ(Sys::Trim("\u3000 \t가 나\u00A0\n"), "가 나");
  EXPECT_EQ(Sys::TrimStart("  x  "), "x  ");
  EXPECT_EQ(Sys::TrimEnd("  x  "), "  x");
  EXPECT_EQ(Sys::Trim(" \u2029 "), "");
  EXPECT_TRUE(Sys::IsWhiteSpace(std::string_view("")));
  EXPECT_TRUE(Sys::IsWhiteSpace(std::string_view(" \u3000")));
  EXPECT_EQ(Sys::Trim("--가-x--", "-가"), "x");
  EXPECT_EQ(Sys::Trim(" \u3000x-\t", ""), "x-");       // no characters given: white space
  EXPECT_EQ(Sys::Trim("\xE2\x80 ", " "), "\xE2\x80");  // a cut sequence is not white space
}

TEST(TextTest, SplitKeepsEmptyPartsAndAffixesCompareBytes) {
  using Parts = std::vector<std::string_view>;
  EXPECT_EQ(Sys::Split("a,,b", ','), (Parts{"a", "", "b"}));
  EXPECT_EQ(Sys::Split("", ','), (Parts{""}));
  EXPECT_EQ(Sys::Split(",a,", ','), (Parts{"", "a", ""}));
  EXPECT_EQ(Sys::Split("가;나", ';'), (Parts{"가", "나"}));
  EXPECT_TRUE(Sys::StartsWith("Sys::Type", "Sys::"));
  EXPECT_TRUE(Sys::StartsWith("abc", ""));
  EXPECT_FALSE(Sys::StartsWith("ab", "abc"));
  EXPECT_TRUE(Sys::EndsWith("FormatException", "Exception"));
  EXPECT_FALSE(Sys::EndsWith("Exception", "FormatException"));
  EXPECT_FALSE(Sys::StartsWith("Abc", "abc"));  // ordinal: case counts
}

TEST(TextTest, MalformedBytesReadAsReplacement) {
  std::string bad = "a\xFF\xC3";
  EXPECT_EQ(Sys::Utf16Length(bad), 3);
  EXPECT_EQ(Sys::ToUtf8(Sys::ToUtf16(bad)), "a\uFFFD\uFFFD");
  EXPECT_EQ(Sys::ToUtf8(u"\xD800x"), "\uFFFDx");
  EXPECT_EQ(Sys::ToUtf16("가" + kEmoji), u"가\xD83D\xDE00");
  // Simple case mapping: ß keeps its length, dotless i keeps its form.
  EXPECT_EQ(Sys::ToUpperInvariant("straße ıi"), "STRAßE ıI");
  EXPECT_EQ(Sys::ToLowerInvariant("İSTANBUL"), "İstanbul");
}

}  // namespace
