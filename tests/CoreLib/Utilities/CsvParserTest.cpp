// The CSV reader's rules as a table of contents and the records they give.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "CaseName.h"
#include "CsvParser.h"
#include "ExpectRaises.h"
#include "Sys/Text.h"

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

// The field strings pass from record to record: longer and shorter records after
// one another keep only their own fields, whatever the earlier ones held.
TEST(CsvParserTest, FieldsOfEarlierRecordsDoNotShowThrough) {
  const std::string longField(70, 'l');
  EXPECT_EQ(ParseAll("a,b,c\nd\n\n" + longField + ",e,f,g\nh,'" + longField + "'\n,\ni"),
            (Records{F{"a", "b", "c"}, F{"d"}, F{}, F{longField, "e", "f", "g"}, F{"h", longField}, F{"", ""}, F{"i"},
                     kNone}));
}

// A run of plain text ends at the first byte that matters wherever it lies in the
// blocks the reader scans, with few delimiters or many.
TEST(CsvParserTest, RunsEndAtTheirFirstStopAtAnyOffset) {
  for (std::size_t n = 1; n < 40; ++n) {
    SCOPED_TRACE(n);
    const std::string run(n, 'x');
    EXPECT_EQ(ParseAll(run + ",y\n"), (Records{F{run, "y"}, kNone}));
    EXPECT_EQ(ParseAll(run + "\r\nz"), (Records{F{run}, F{"z"}, kNone}));
    EXPECT_EQ(ParseAll(run + "\xC3\xA9" + run + ",w"), (Records{F{run + "\xC3\xA9" + run, "w"}, kNone}));
    EXPECT_EQ(ParseAll("'" + run + "''" + run + ",\n'"), (Records{F{run + "'" + run + ",\n"}, kNone}));
    EXPECT_EQ(ParseAll(run + ";" + run + "|q\n", u",;:|!#&"), (Records{F{run, run, "q"}, kNone}));
    // A qualifier that is also a delimiter joins a group's text as a delimiter: the
    // group never closes.
    EXPECT_EQ(ParseAll("|" + run + "|" + run + ",v\nw", u",|", u'|'), (Records{F{run + "|" + run + ",v\nw"}, kNone}));
    EXPECT_EQ(ParseAll("{" + run + "}" + run + "},v", u",", u'\'', true),
              (Records{F{"{" + run + "}" + run + "}", "v"}, kNone}));
  }
}

// Every call's answer up to and including the first absent one.
Records ParseToTheEnd(const std::string& content, const std::u16string& delimiters, char16_t qualifier, bool braces) {
  CsvParser parser(content, Delimiters(delimiters), qualifier, braces);
  Records records;
  while (records.size() <= content.size() + 1) {
    auto record = parser.ParseLine();
    records.push_back(record ? std::optional(*record) : std::nullopt);
    if (!record) break;
  }
  return records;
}

// The rules as they are written, one character at a time, for the reader's block scans
// and shortcuts to agree with.
Records ParseByTheRules(const std::string& content, const std::u16string& delimiters, char16_t qualifier, bool braces) {
  std::size_t at = 0;
  auto next = [&]() -> char32_t {
    if (at >= content.size()) return 0xFFFFFFFF;
    std::size_t after = at;
    return Sys::DecodeUtf8(content, after);
  };
  auto isDelimiter = [&](char32_t c) { return std::find(delimiters.begin(), delimiters.end(), c) != delimiters.end(); };
  Records records;
  for (;;) {
    std::vector<std::string> record;
    std::string text;
    bool group = false;
    bool lineEnd = false;
    while (!lineEnd && at < content.size()) {
      const char32_t c = Sys::DecodeUtf8(content, at);
      if (c == '\n' || (c == '\r' && next() == '\n')) {
        if (c == '\r') ++at;
        lineEnd = !group;
        if (group) text += c == '\r' ? "\r\n" : "\n";
      } else if (group || !text.empty()) {
        if (isDelimiter(c)) {
          if (group) Sys::AppendUtf8(text, c);
          if (!group) record.push_back(std::exchange(text, {}));
        } else if (c == qualifier && group) {
          group = next() == qualifier;
          if (group) Sys::AppendUtf8(text, Sys::DecodeUtf8(content, at));
        } else if (c == '}' && group && braces) {
          text += '}';
          group = false;
        } else {
          Sys::AppendUtf8(text, c);
        }
      } else if (c == qualifier || (c == '{' && braces)) {
        if (c != qualifier) text += '{';
        group = true;
      } else if (isDelimiter(c)) {
        record.emplace_back();
      } else if (!Sys::IsWhiteSpace(c)) {
        Sys::AppendUtf8(text, c);
      }
    }
    if (!record.empty() || !text.empty()) record.push_back(text);
    if (!lineEnd && record.empty()) break;
    records.push_back(record);
  }
  records.push_back(std::nullopt);
  return records;
}

struct OptionsCase {
  const char* name;
  std::u16string delimiters;
  char16_t qualifier;
  bool braces;
};
KETTA_CASE_PRINTS_NAME(OptionsCase)

class CsvParserAgreesWithTheRules : public ::testing::TestWithParam<OptionsCase> {
 protected:
  void ExpectAgreement(const std::string& content) {
    const OptionsCase& o = GetParam();
    SCOPED_TRACE(::testing::PrintToString(content));
    EXPECT_EQ(ParseToTheEnd(content, o.delimiters, o.qualifier, o.braces),
              ParseByTheRules(content, o.delimiters, o.qualifier, o.braces));
  }
};

// The stops the reader finds 64 bytes at a time, with the byte that matters on either
// side of a block's edge: qualifiers (doubled, closing, at the end), line ends, braces.
TEST_P(CsvParserAgreesWithTheRules, AtEveryOffset) {
  const char* const tails[] = {"\"ab\"\"c\",d\n",   "\"\"\"\",\"\"\n",       "\"ab",          "\"a\"\"",
                               "x\"\"y\"z,\"\"",    "{a,b}c,{d\n",           "a\r\nb\rc\n\r", "\"a\r\nb\"\r\n",
                               " \t\"x\" ,\u00A0y", "\"\xC3\xA9\"\"\xff\",", "{\"a}\"b\"}",   "a;b|c'd'"};
  for (std::size_t n = 0; n < 140; ++n) {
    for (const char* tail : tails) {
      ExpectAgreement(std::string(n, 'x') + tail);
      ExpectAgreement(std::string(n % 7, ' ') + "\"" + std::string(n, 'q') + tail);
    }
  }
}

// Random contents made of the pieces that matter, long enough to span several blocks.
TEST_P(CsvParserAgreesWithTheRules, OnRandomContent) {
  const char* const pieces[] = {"a",
                                "bcdefghijklmnopqrstuvwxyz0123",
                                ",",
                                ";",
                                "|",
                                "\"",
                                "\"\"",
                                "'",
                                "\n",
                                "\r",
                                "\r\n",
                                " ",
                                "\t",
                                "{",
                                "}",
                                "\xC3\xA9",
                                "\xff",
                                "\xE3\x80\x80",
                                "\xE3\x80\x81",
                                "\xC2\xAB"};
  std::mt19937 random(20261230);
  for (int i = 0; i < 1500; ++i) {
    std::string content;
    const std::size_t length = random() % 300;
    while (content.size() < length) content += pieces[random() % std::size(pieces)];
    ExpectAgreement(content);
  }
}

INSTANTIATE_TEST_SUITE_P(Options, CsvParserAgreesWithTheRules,
                         ::testing::Values(OptionsCase{"CommaDoubleQuote", u",", u'"', false},
                                           OptionsCase{"CommaDoubleQuoteBraces", u",", u'"', true},
                                           OptionsCase{"SemicolonBarSingleQuote", u";|", u'\'', false},
                                           // more ASCII stops than the block compare takes: the table of stop bytes
                                           OptionsCase{"ManyDelimitersBraces", u",;|:!#&", u'"', true},
                                           OptionsCase{"LineEndsAsDelimiters", u",\n\r", u'"', false},
                                           OptionsCase{"BraceDelimiters", u",{}", u'"', true},
                                           OptionsCase{"BraceQualifier", u",", u'}', true},
                                           OptionsCase{"QualifierIsADelimiter", u",\"", u'"', false},
                                           OptionsCase{"LineFeedQualifier", u",", u'\n', true},
                                           OptionsCase{"SpaceDelimiterTabQualifier", u" ", u'\t', false},
                                           OptionsCase{"NonAsciiDelimiterAndQualifier", u"\u3001,", u'\u00AB', true}),
                         ketta::test::CaseName());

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
