// Splits a text held in memory into records of fields, one record per call, for
// table data. The caller picks the delimiters and the quoting character, and may
// let a field that starts with '{' run to the next '}' with its delimiters and
// line ends inside, braces kept.
//
//   BraskCoreLib::CsvParser parser(text, std::make_shared<std::vector<char16_t>>(1, u','), u'\'');
//   while (auto record = parser.ParseLine()) {
//     for (const std::string& field : *record) ...
//   }
//
// Rules, per character of the UTF-8 content (malformed bytes read as U+FFFD):
// - A line feed, or a carriage return followed by one, ends the record outside a
//   group; inside one it joins the field.
// - At the start of a field, white space (the runtime's Unicode set: U+00A0 and
//   U+3000 included) is skipped, the qualifier opens a group (not kept), '{' opens
//   a braced group (kept) when braces are on, and a delimiter ends an empty field.
//   White space listed as a delimiter separates fields, since delimiters are
//   tested first.
// - Inside a field, a delimiter ends it outside a group and joins it inside one;
//   outside a group the qualifier is plain text; inside one a doubled qualifier
//   stands for one and a single one closes the group; with braces on, '}' closes
//   the group (kept). One group state serves both kinds, so with braces on '}'
//   also ends a quoted group and a lone qualifier ends a braced one. Text after a
//   closing qualifier joins the same field.
// - A group left open at the end runs to the end of the content.
// Delimiters and the qualifier are UTF-16 units; a surrogate half never matches.
// The delimiters are read at construction; later changes to the list are not seen.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BraskCoreLib {

class CsvParser {
 public:
  using Record = std::shared_ptr<std::vector<std::string>>;

  // Reads from the start of `content`. An absent content raises
  // ArgumentNullException (parameter "content"); absent `delimiters` raise
  // NullReferenceException at the first character tested against them.
  CsvParser(std::optional<std::string> content, std::shared_ptr<std::vector<char16_t>> delimiters, char16_t qualifier,
            bool useBraceAsQualifier = false);
  CsvParser(const CsvParser&) = delete;
  CsvParser& operator=(const CsvParser&) = delete;
  ~CsvParser();

  // The next record, or null at the end of the content when nothing is pending;
  // a line without a field answers an empty list. The list is the parser's own:
  // the next call empties and refills it, so copy fields that must be kept. The
  // field strings are reused from record to record (their storage with them), so
  // a steady run of records allocates nothing.
  // After Dispose raises NullReferenceException.
  Record ParseLine();
  // Releases the content and the list.
  void Dispose();
  // Does nothing.
  static void test(const std::string& path, const std::string& csv);

 private:
  // How many ASCII bytes besides those above 0x7F a block scan tests for.
  static constexpr std::size_t kScanBytes = 6;
  static constexpr std::size_t kTooManyToScan = ~std::size_t{0};
  // The ASCII bytes a run of plain text stops at, each repeated over 16 bytes, for
  // the block scan; `count` rows are used, or kTooManyToScan when there are more
  // than kScanBytes (the scan then goes byte by byte).
  struct ScanSet {
    alignas(16) unsigned char bytes[kScanBytes][16] = {};
    std::size_t count = kTooManyToScan;
  };

  char32_t Take();
  char32_t Peek() const;
  bool IsDelimiter(char32_t c) const;
  void Append(char32_t c);
  // The end of the run of plain text from `from`: the first byte in `stops`.
  std::size_t EndOfRun(std::size_t from, const std::array<bool, 256>& stops, const ScanSet& set) const;
  std::size_t EndOfRunByBytes(std::size_t from, const std::array<bool, 256>& stops) const;
  // Stores the field text as field `index` of `fields` (the string there, or one
  // taken from the spares when `fields` is shorter, becomes the emptied field text).
  void Store(std::vector<std::string>& fields, std::size_t index);
  // Cuts `fields` down to `count`, keeping the strings cut off as spares.
  void Keep(std::vector<std::string>& fields, std::size_t count);
  // The stages of ParseLine; `count` is the fields of the record stored so far, `inGroup`
  // whether the text is inside a qualified group.
  // Inside a field: joins the run of plain text that follows, then takes the commonest
  // stop after it, where nothing tested before it can match: the qualifier inside a group,
  // an ASCII delimiter after text outside one. True when it took that stop.
  bool TakeRun(std::vector<std::string>& fields, std::size_t& count, bool& inGroup);
  // One character of the record that is not a line end and that TakeRun did not take.
  void TakeChar(char32_t c, std::vector<std::string>& fields, std::size_t& count, bool& inGroup);
  static ScanSet ScanSetOf(const std::array<bool, 256>& stops);

  Record record;
  std::string content_;
  std::size_t position_ = 0;
  bool open_ = true;
  std::shared_ptr<std::vector<char16_t>> delimiters;
  char16_t qualifier;
  bool useBraceAsQualifier;
  std::string sb;
  // Field strings of longer records, kept for their storage.
  std::vector<std::string> spare_;
  // Bytes that a run of plain text stops at, outside and inside a group.
  std::array<bool, 256> stops_{};
  std::array<bool, 256> groupStops_{};
  ScanSet scan_;
  ScanSet groupScan_;
  // Whether the qualifier is ASCII and neither a line end nor a delimiter, so that
  // inside a group it can be handled where a run of text stops at it.
  bool plainQualifier_ = false;
  // Whether each ASCII character is a delimiter.
  std::array<bool, 128> asciiDelimiters_{};
};

}  // namespace BraskCoreLib
