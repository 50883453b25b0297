// Decimal integer text of the invariant culture: the one integer reader of the
// runtime, behind the number parses and the numeric forms of enum parsing.
//
//   int32_t level = 0;
//   Sys::TryParseInt32(" 42 ", level);        // true, 42
//   Sys::DecimalInteger n;
//   Sys::ReadDecimalInteger("-7", n);         // Ok: negative, magnitude 7
#pragma once

#include <cstdint>
#include <string_view>

namespace Sys {

// A decimal integer as sign and magnitude, so callers check their own range.
struct DecimalInteger {
  bool negative = false;
  uint64_t magnitude = 0;
};

enum class DecimalRead { Ok, NotANumber, Overflow };

// Reads `text` as a decimal integer. White space: only ASCII white space (space,
// \t, \n, \v, \f, \r) may stand before and after the number; any other character
// there, Unicode white space such as U+00A0 or U+3000 included, makes the text no
// number. Between them: an optional "+" or "-", then one or more digits 0-9 and
// nothing else. Answers Ok with `out` set, NotANumber for any other text, and
// Overflow for well-formed text whose magnitude passes 2^64 - 1 (a number that
// does not fit, as opposed to text that is no number). `out` is zero unless Ok.
[[nodiscard]] DecimalRead ReadDecimalInteger(std::string_view text, DecimalInteger& out) noexcept;

// The integer of `text` read as ReadDecimalInteger does. False on any other text
// or when the number is outside the type's range (out then holds 0).
[[nodiscard]] bool TryParseInt32(std::string_view text, int32_t& out) noexcept;
[[nodiscard]] bool TryParseInt64(std::string_view text, int64_t& out) noexcept;

}  // namespace Sys
