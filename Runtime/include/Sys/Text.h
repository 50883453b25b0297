// Text helpers over UTF-8 `std::string`, with UTF-16 views where behaviour is
// defined by UTF-16 code units (lengths, indices, ordinal order).
//
//   Sys::Utf16Length("a😀")            // 3: one unit for 'a', a surrogate pair for the emoji
//   Sys::CompareOrdinal("\uFF21", "😀") // > 0: U+FF21 is above the pair's lead unit 0xD83D
//   Sys::Trim("\u3000 x\t")            // "x"
//
// Conventions:
// - Text is UTF-8. A malformed byte sequence reads as one U+FFFD per offending byte;
//   nothing here raises for malformed input.
// - Indices and lengths that callers see are UTF-16 code units (int32_t), as a
//   managed string counts them; byte offsets are size_t.
// - "Ordinal" order is the order of UTF-16 code units, which differs from byte
//   (code point) order for U+E000..U+FFFF against supplementary characters.
// - "Ignore case" ordinal comparison upper-cases each code point with the
//   invariant simple case mapping (U+0131 dotless i keeps its form).
// - White space is the Unicode set of a managed runtime's char.IsWhiteSpace.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Sys {

// Reads the code point at `offset` and moves `offset` past it (by one byte for a
// malformed sequence, which reads as U+FFFD). `offset` must be below s.size().
char32_t DecodeUtf8(std::string_view s, std::size_t& offset);
// Appends `cp` as UTF-8; a surrogate or a value above U+10FFFF is written as U+FFFD.
void AppendUtf8(std::string& out, char32_t cp);

std::u16string ToUtf16(std::string_view s);
// A lone surrogate is written as U+FFFD.
std::string ToUtf8(std::u16string_view s);

// Number of UTF-16 code units.
int32_t Utf16Length(std::string_view s);
// Byte offset of the code unit at UTF-16 `index` (0..Utf16Length; the length gives s.size()).
// Raises ArgumentException for an index outside that range or one that falls on the
// second unit of a surrogate pair (it has no byte offset of its own).
std::size_t Utf16ByteOffset(std::string_view s, int32_t index);
// UTF-16 index of the character that starts at or contains byte `offset` (offset <= s.size()).
int32_t Utf16Index(std::string_view s, std::size_t offset);
// The code unit at `index`; raises IndexOutOfRangeException outside 0..length-1.
char16_t Utf16At(std::string_view s, int32_t index);
// The `length` code units from `start`. Raises ArgumentException "StartIndex cannot be
// less than zero." / "startIndex cannot be larger than length of string." (parameter
// "startIndex"), "Length cannot be less than zero." / "Index and length must refer to a
// location within the string." (parameter "length"). A surrogate pair cut in half
// leaves its half as U+FFFD.
std::string Utf16Substring(std::string_view s, int32_t start, int32_t length);

// <0, 0 or >0 by UTF-16 code units; a prefix orders first.
int CompareOrdinal(std::string_view a, std::string_view b);
// The same after invariant simple upper-casing of both sides.
int CompareOrdinalIgnoreCase(std::string_view a, std::string_view b);
bool EqualsOrdinalIgnoreCase(std::string_view a, std::string_view b);
// UTF-16 index of the first occurrence of `value` (ordinal), or -1; an empty value is found at 0.
int32_t IndexOfOrdinal(std::string_view s, std::string_view value);

// Each code point of `s` through `map` (char32_t -> char32_t), written back as UTF-8.
template <class Map>
std::string MapCodePoints(std::string_view s, Map map) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) AppendUtf8(out, map(DecodeUtf8(s, i)));
  return out;
}

// Invariant simple case mapping of one code point (U+0131 and U+0130 keep their form).
char32_t ToUpperInvariant(char32_t cp);
char32_t ToLowerInvariant(char32_t cp);
std::string ToUpperInvariant(std::string_view s);
std::string ToLowerInvariant(std::string_view s);

// U+0009..U+000D, U+0020, U+0085, U+00A0, U+1680, U+2000..U+200A, U+2028, U+2029,
// U+202F, U+205F, U+3000.
bool IsWhiteSpace(char32_t cp);
// True when every character is white space (also for the empty text).
bool IsWhiteSpace(std::string_view s);

// White space removed at both ends / the start / the end (a view into `s`).
std::string_view Trim(std::string_view s);
std::string_view TrimStart(std::string_view s);
std::string_view TrimEnd(std::string_view s);
// The characters of `chars` (UTF-8, any code point) removed at both ends; an empty
// `chars` removes white space.
std::string_view Trim(std::string_view s, std::string_view chars);

// The parts of `text` between the separators, empty ones included ("a,,b" gives
// "a", "", "b"; an empty text one empty part); views into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator);
// Whether `text` begins / ends with `affix`, byte for byte (ordinal).
bool StartsWith(std::string_view text, std::string_view affix) noexcept;
bool EndsWith(std::string_view text, std::string_view affix) noexcept;

}  // namespace Sys
