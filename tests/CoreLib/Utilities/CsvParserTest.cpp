// The CSV reader's rules as a table of contents and the records they give.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CaseName.h"
#include "CsvParser.h"
#include "ExpectRaises.h"

namespace {

using BraskCoreLib::CsvParser;
using Records = std::vector<std::optional<std::vector<std::string>>>;

std::shared_ptr<std::vector<char16_t>> Delimiters(std::u16string chars) {
  return std::make_shared<std::vector<char16_t>>(chars.begin(), chars.end());
}

// Every call's answer up to and including the first absent one (at most 10).
Records ParseAll(const std::string& content, const std::u16string& delimiters = u",", char16_t qualifier = u'\'',
                 bool braces = false) {
  CsvParser parser(content, Delimiters(delimiters), qualifier, braces);
  Records records;
  for (int i = 0; i < 10; ++i) {
    auto record = parser.ParseLine();
    if (!record) {
      records.push_back(std::nullopt);
      break;
    }
    records.push_back(*record);
  }
  return records;
}

struct CsvCase {
  const char* name;
  std::string content;
  Records expected;
  bool braces = false;
  std::u16string delimiters = u",";
  char16_t qualifier = u'\'';
};
KETTA_CASE_PRINTS_NAME(CsvCase)

class CsvParserCases : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvParserCases, GiveTheirRecords) {
  const CsvCase& c = GetParam();
  EXPECT_EQ(ParseAll(c.content, c.delimiters, c.qualifier, c.braces), c.expected);
}

const auto kNone = std::nullopt;
using F = std::vector<std::string>;

INSTANTIATE_TEST_SUITE_P(
    Rules, CsvParserCases,
    ::testing::Values(
        CsvCase{"TwoFieldsThenEnd", "a,b\n", {F{"a", "b"}, kNone}},
        CsvCase{"TrailingDelimiterAtEnd", "a,b,", {F{"a", "b", ""}, kNone}},
        CsvCase{"TrailingDelimiterThenLineEnd", "a,b,\r\n", {F{"a", "b", ""}, kNone}},
        CsvCase{"EmptyMiddleField", "a,,b", {F{"a", "", "b"}, kNone}}, CsvCase{"OnlyAComma", ",\n", {F{"", ""}, kNone}},
        CsvCase{"BlankLine", "\nx", {F{}, F{"x"}, kNone}}, CsvCase{"SpacesOnlyLine", "   \n", {F{}, kNone}},
        CsvCase{"SpacesOnlyAtEnd", "   ", {kNone}}, CsvCase{"Empty", "", {kNone}},
        CsvCase{"DoubledQualifier", "'ab''c'", {F{"ab'c"}, kNone}},
        CsvCase{"QuotedDelimiter", "'a,b'", {F{"a,b"}, kNone}},
        CsvCase{"TextAfterClosingQualifier", "'ab'cd", {F{"abcd"}, kNone}},
        CsvCase{"QualifierInsideUnquoted", "a'b", {F{"a'b"}, kNone}},
        CsvCase{"SpaceAfterClosingQualifierStays", "  'x' ,y", {F{"x ", "y"}, kNone}},
        CsvCase{"TrailingSpaceStays", "v ,w", {F{"v ", "w"}, kNone}},
        CsvCase{"QuotedLineEnds", "'a\r\nb\nc',d\ne", {F{"a\r\nb\nc", "d"}, F{"e"}, kNone}},
        CsvCase{"LoneCarriageReturnIsText", "a\rb,\rc", {F{"a\rb", "c"}, kNone}},
        CsvCase{"OpenGroupRunsToTheEnd", "'a,b\nc", {F{"a,b\nc"}, kNone}}, CsvCase{"LoneQualifierAtEnd", "'", {kNone}},
        CsvCase{"NoBreakSpaceSkippedAtFieldStart", "\u00A0a,\u00A0b\u00A0", {F{"a", "b\u00A0"}, kNone}},
        CsvCase{"IdeographicSpaceSkippedAtFieldStart", "\u3000\u3000x,y", {F{"x", "y"}, kNone}},
        CsvCase{"NonAsciiDelimiter", "가、나\u3001다,라\n", {F{"가", "나", "다,라"}, kNone}, false, u"\u3001"},
        CsvCase{"NonAsciiQualifier", "«a,«««b«,c", {F{"a,«b«", "c"}, kNone}, false, u",", u'«'},
        CsvCase{"MalformedBytesReadAsReplacement", "a\xff,b", {F{"a\uFFFD", "b"}, kNone}},
        CsvCase{"BracedGroup", "{a,b},c", {F{"{a,b}", "c"}, kNone}, true},
        CsvCase{"BracedLineFeed", "{x\ny},z", {F{"{x\ny}", "z"}, kNone}, true},
        CsvCase{"BraceEndsQuotedGroup", "'a}b,c'", {F{"a}b", "c'"}, kNone}, true},
        CsvCase{"QualifierEndsBracedGroup", "{a'b,c", {F{"{ab", "c"}, kNone}, true},
        CsvCase{"BracesOffArePlain", "{a,b}", {F{"{a", "b}"}, kNone}},
        CsvCase{"SpaceAsDelimiter", "a  b", {F{"a", "", "b"}, kNone}, false, u" "},
        CsvCase{"NoDelimiters", "a,b\nc", {F{"a,b"}, F{"c"}, kNone}, false, u""}),
    ketta::test::CaseName());

TEST(CsvParserTest, TheListIsTheParsersOwnAndRefilled) {
  CsvParser parser("a,b\nc\n", Delimiters(u","), u'"');
  auto first = parser.ParseLine();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(*first, (F{"a", "b"}));
  auto second = parser.ParseLine();
  EXPECT_EQ(first, second);
  EXPECT_EQ(*first, (F{"c"}));
  EXPECT_EQ(parser.ParseLine(), nullptr);
  EXPECT_EQ(parser.ParseLine(), nullptr);
}

TEST(CsvParserTest, AbsentArgumentsAndDisposal) {
  EXPECT_RAISES(CsvParser(std::nullopt, Delimiters(u","), u'"'), Sys::ArgumentNullException, "Value cannot be null.",
                "content");
  CsvParser noDelimiters("\nx", nullptr, u'"');
  EXPECT_EQ(*noDelimiters.ParseLine(), F{});  // line ends are not tested against delimiters
  EXPECT_RAISES(noDelimiters.ParseLine(), Sys::NullReferenceException,
                "Object reference not set to an instance of an object.");
  CsvParser parser("a", Delimiters(u","), u'"');
  parser.Dispose();
  EXPECT_RAISES(parser.ParseLine(), Sys::NullReferenceException,
                "Object reference not set to an instance of an object.");
  CsvParser::test("any", "thing");
}

}  // namespace
