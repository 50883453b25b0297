/*
 * Reads decimal integers from text and reports failure by return value. ReadDecimalInteger yields
 * a sign and a 64-bit magnitude, TryParseInt64 applies the signed range to them, and TryParseInt32
 * narrows that result; on failure the output is left at zero.
 */
#include "Sys/IntegerParse.h"

#include <algorithm>
#include <limits>

namespace Sys {

DecimalRead ReadDecimalInteger(std::string_view text, DecimalInteger& out) noexcept {
  out = {};
  constexpr std::string_view kAsciiWhiteSpace = " \t\n\v\f\r";
  std::string_view s = text;
  s.remove_prefix(std::min(s.find_first_not_of(kAsciiWhiteSpace), s.size()));
  // For blank text the line above has removed everything, and here npos + 1 wraps to 0, so nothing
  // more is cut.
  s.remove_suffix(s.size() - std::min(s.find_last_not_of(kAsciiWhiteSpace) + 1, s.size()));
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return DecimalRead::NotANumber;
  uint64_t magnitude = 0;
  bool overflow = false;
  // Every character is checked, so text past an overflow that is no number stays no number.
  for (char c : s) {
    if (c < '0' || c > '9') return DecimalRead::NotANumber;
    uint64_t digit = static_cast<uint64_t>(c - '0');
    // Tested before multiplying, which could wrap: 18446744073709551615 passes, while the same
    // digits ending in 6 overflow.
    if (magnitude > (std::numeric_limits<uint64_t>::max() - digit) / 10) overflow = true;
    if (!overflow) magnitude = magnitude * 10 + digit;
  }
  if (overflow) return DecimalRead::Overflow;
  out = {negative, magnitude};
  return DecimalRead::Ok;
}

bool TryParseInt64(std::string_view text, int64_t& out) noexcept {
  out = 0;
  DecimalInteger n;
  if (ReadDecimalInteger(text, n) != DecimalRead::Ok) return false;
  // The negative side reaches one further, so "-9223372036854775808" is accepted. Negating in
  // unsigned arithmetic avoids signed overflow for it.
  const uint64_t limit = n.negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
  if (n.magnitude > limit) return false;
  out = static_cast<int64_t>(n.negative ? uint64_t{0} - n.magnitude : n.magnitude);
  return true;
}

bool TryParseInt32(std::string_view text, int32_t& out) noexcept {
  int64_t wide = 0;
  out = 0;
  if (!TryParseInt64(text, wide) || wide < std::numeric_limits<int32_t>::min() ||
      wide > std::numeric_limits<int32_t>::max())
    return false;
  out = static_cast<int32_t>(wide);
  return true;
}

}  // namespace Sys
