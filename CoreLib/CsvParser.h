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
  // What the first byte of a field does when it is ASCII and not a line end, by the
  // rules above in their order; Other goes the general way.
  enum class Start : unsigned char { Other, Text, Group, Brace, Delimiter, Skip };
  // What the general way did with the next character.
  enum class Step { Next, EndOfLine, EndOfContent };

  char32_t Take();
  char32_t Peek() const;
  bool IsDelimiter(char32_t c) const;
  void Append(char32_t c);
  // The first byte from `from` on that a run of plain text stops at, inside a group or
  // outside one, or the size of the content. The bytes are looked at 64 at a time: the
  // stops of the block at chunkAt_ are kept as two bit masks.
  std::size_t NextStop(std::size_t from, bool inGroup);
  // Finds the stops of the 64 bytes from `from` (fewer at the end of the content, where
  // the end counts as a stop).
  void LoadChunk(std::size_t from);
  // The string at `index` of `fields`, added (one of the spares, when there are) when
  // `fields` is shorter.
  std::string& Slot(std::vector<std::string>& fields, std::size_t index);
  // Stores the field text as field `index` of `fields` (the string there becomes the
  // emptied field text).
  void Store(std::vector<std::string>& fields, std::size_t index);
  // Cuts `fields` down to `count`, keeping the strings cut off as spares.
  void Keep(std::vector<std::string>& fields, std::size_t count);
  // Whether the byte at `at` is an ASCII delimiter that ends a field of text.
  bool EndsField(std::size_t at) const;
  // The stages of ParseLine; `count` is the fields of the record stored so far, `inGroup`
  // whether the text is inside a qualified group, `at` where the reading stands.
  // Takes the commonest cases, from `at` on, without the general way: at the start of a
  // field an ASCII byte that starts text or a group, ends an empty field or is skipped; a
  // run of plain text in a field or a group; after it, the qualifier inside a group, or
  // after text an ASCII delimiter or a line feed. A field that is one run of text goes to
  // the record without the field text. Answers true when it took the line feed that ends
  // the record; false where the general way is to go on at `at`.
  bool RunFast(std::size_t& at, std::vector<std::string>& fields, std::size_t& count, bool& inGroup);
  // Whether `b` inside a group is the qualifier or the brace that TakeGroup handles.
  bool IsGroupEnd(char b) const;
  // Inside a group: its runs of text and doubled qualifiers, up to the closing qualifier or
  // brace. True when the group closed (the field stored when it ends there); false where the
  // general way is to go on at `at`. May rewrite the content before `at`.
  bool TakeGroup(std::size_t& at, std::vector<std::string>& fields, std::size_t& count, bool& inGroup);
  // At the start of a field: takes the brace that opens a group, the delimiter that ends an
  // empty field or the white space that is skipped.
  void TakeStart(Start start, std::size_t& at, std::vector<std::string>& fields, std::size_t& count, bool& inGroup);
  // The general way, one character at position_: a line end, the end of the content, or one
  // character for TakeChar.
  Step TakeNext(std::vector<std::string>& fields, std::size_t& count, bool& inGroup);
  void TakeChar(char32_t c, std::vector<std::string>& fields, std::size_t& count, bool& inGroup);

  Record record;
  // The parser's own copy, read only forward; TakeGroup rewrites bytes already read.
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
  // For the SSE2 block compare, when the ASCII stops fit: rows 0 and 1 the stops inside a
  // group, rows 2 to 5 the further ones outside, each byte over 16 (unused rows hold 0x80,
  // which stops already as a byte above 0x7F).
  alignas(16) unsigned char rows_[6][16] = {};
  bool rowsFit_ = false;
  // How many rows the compare takes: inside a group (high four bits) and further outside.
  unsigned char rowsUsed_ = 0;
  // The block whose stops are known: its start and a bit a byte, outside and inside a group.
  std::size_t chunkAt_ = 0;
  std::uint64_t chunkStops_ = 0;
  std::uint64_t chunkGroupStops_ = 0;
  // Whether the qualifier is ASCII and neither a line end nor a delimiter, so that
  // inside a group it can be handled where a run of text stops at it.
  bool plainQualifier_ = false;
  // Whether a '}' inside a group closes it there (braces on, '}' neither a delimiter nor the
  // qualifier).
  bool closeBrace_ = false;
  // Whether each ASCII character is a delimiter.
  std::array<bool, 128> asciiDelimiters_{};
  // Whether each ASCII byte after text ends the field: a delimiter that is no line end.
  std::array<bool, 128> fieldEnds_{};
  std::array<Start, 128> start_{};
};

}  // namespace BraskCoreLib
