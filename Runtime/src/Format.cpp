#include "Sys/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "Sys/Exception.h"
#include "Sys/Text.h"

namespace Sys {
namespace {

// A decimal number 0.d1d2d3... x 10^scale; no leading or trailing zero digits,
// and no digits at all for zero.
struct Decimal {
  bool negative = false;
  std::string digits;
  int scale = 0;
};

void StripTrailingZeros(Decimal& n) {
  while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
  if (n.digits.empty()) n.scale = 0;
}

Decimal FromUnsigned(uint64_t magnitude, bool negative) {
  Decimal n;
  n.negative = negative && magnitude != 0;
  if (magnitude == 0) return n;
  char buf[24];
  auto end = std::to_chars(buf, buf + sizeof buf, magnitude).ptr;
  n.digits.assign(buf, end);
  n.scale = static_cast<int>(n.digits.size());
  StripTrailingZeros(n);
  return n;
}

// The decimal exponent of to_chars' scientific form "d.ddde+XX" that ends at `e`.
int ScientificExponent(const char* e, const char* end) {
  int exponent = 0;
  std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), end, exponent);
  return exponent;
}

// Reads the digits of to_chars' scientific form "d.ddde+XX" (or "de+XX").
Decimal FromScientific(const char* begin, const char* end, bool negative) {
  Decimal n;
  n.negative = negative;
  const char* e = std::find(begin, end, 'e');
  n.digits.reserve(static_cast<std::size_t>(e - begin));
  n.digits.append(begin, 1);
  if (e - begin > 1) n.digits.append(begin + 2, e);  // the digits after the point
  n.scale = ScientificExponent(e, end) + 1;
  std::size_t lead = n.digits.find_first_not_of('0');
  if (lead == std::string::npos) return Decimal{negative, {}, 0};
  StripTrailingZeros(n);
  return n;
}

// Every digit of the binary value (a double's expansion ends within 767 digits).
Decimal ExactDigits(double v) {
  char buf[800];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 767);
  return FromScientific(buf, r.ptr, std::signbit(v));
}

// Enough digits of `v` to round it, half away from zero, to `count` significant
// digits (fixed: to `count` decimals). A correctly rounded rendering three digits
// longer decides every case but a tail that reads exactly "500", which only the
// exact expansion can settle.
Decimal DigitsToRound(double v, int count, bool fixed);

template <class F>
Decimal ShortestDigits(F v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
  return FromScientific(buf, r.ptr, std::signbit(v));
}

// ShortestDigits(v).scale for v other than zero, without collecting the digits. A
// value clearly inside a decade [10^k, 10^(k+1)) has the scale k + 1 whatever its
// digits; only one within a hair of a power of ten (whose shortest text may round to
// that power) needs the shortest text itself.
int ShortestScale(double v) {
  static constexpr double kPowers[] = {
      1e-22, 1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15, 1e-14, 1e-13, 1e-12, 1e-11, 1e-10, 1e-9, 1e-8,
      1e-7,  1e-6,  1e-5,  1e-4,  1e-3,  1e-2,  1e-1,  1e0,   1e1,   1e2,   1e3,   1e4,   1e5,   1e6,  1e7,
      1e8,   1e9,   1e10,  1e11,  1e12,  1e13,  1e14,  1e15,  1e16,  1e17,  1e18,  1e19,  1e20,  1e21, 1e22};
  constexpr int kLowest = -22;
  constexpr double kMargin = 1e-12;  // far beyond any rounding of the table or of v's shortest text
  double magnitude = std::fabs(v);
  const double* upper = std::upper_bound(std::begin(kPowers), std::end(kPowers), magnitude);
  if (upper != std::begin(kPowers) && upper != std::end(kPowers) && magnitude > upper[-1] * (1 + kMargin) &&
      magnitude < upper[0] * (1 - kMargin))
    return static_cast<int>(upper - std::begin(kPowers)) + kLowest;  // the lower power's exponent + 1
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
  return ScientificExponent(std::find(buf, r.ptr, 'e'), r.ptr) + 1;
}

Decimal DigitsToRound(double v, int count, bool fixed) {
  if (v == 0) return Decimal{static_cast<bool>(std::signbit(v)), {}, 0};
  int need = count;
  if (fixed) need += ShortestScale(v);
  if (need < 0) return Decimal{static_cast<bool>(std::signbit(v)), {}, 0};
  int precision = need + 3;
  if (precision >= 767) return ExactDigits(v);
  char buf[800];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, precision - 1);
  Decimal n = FromScientific(buf, r.ptr, std::signbit(v));
  bool tie = static_cast<int>(n.digits.size()) == need + 1 && n.digits[need] == '5';
  return tie ? ExactDigits(v) : n;
}

// Keeps `count` significant digits, rounding half away from zero on the exact digits.
void RoundTo(Decimal& n, int count) {
  if (count >= static_cast<int>(n.digits.size())) return;
  if (count < 0) {
    n.digits.clear();
    n.scale = 0;
    return;
  }
  bool up = n.digits[count] >= '5';
  n.digits.resize(count);
  if (up) {
    int i = count - 1;
    while (i >= 0 && n.digits[i] == '9') n.digits[i--] = '0';
    if (i >= 0) {
      ++n.digits[i];
    } else {
      n.digits.insert(n.digits.begin(), '1');
      n.digits.resize(count > 0 ? count : 1);
      ++n.scale;
    }
  }
  StripTrailingZeros(n);
}

[[noreturn]] void BadSpecifier() { throw FormatException("Format specifier was invalid."); }

// A digit pattern of '#', '0', ',' and '.' ("###,###", "#,##0.00").
struct DigitPattern {
  int minInteger = 0;
  bool grouped = false;
  int minFraction = 0;
  int maxFraction = 0;
};

struct Specifier {
  char letter = 'G';   // '#' for a digit pattern
  int precision = -1;  // -1: none given
  DigitPattern pattern;
};

bool ParseDigitPattern(std::string_view format, DigitPattern& out) {
  std::size_t point = format.find('.');
  std::string_view integer = format.substr(0, point);
  std::string_view fraction = point == std::string_view::npos ? std::string_view() : format.substr(point + 1);
  bool placeholder = false, zeroSeen = false;
  for (std::size_t i = 0; i < integer.size(); ++i) {
    char c = integer[i];
    if (c == '0' || c == '#') {
      placeholder = true;
      zeroSeen = zeroSeen || c == '0';
      if (zeroSeen) ++out.minInteger;
    } else if (c == ',') {
      // A comma right before the point or the end would scale by 1000: not offered.
      if (i + 1 == integer.size()) return false;
      if (placeholder) out.grouped = true;
    } else {
      return false;
    }
  }
  for (std::size_t i = 0; i < fraction.size(); ++i) {
    char c = fraction[i];
    if (c != '0' && c != '#') return false;
    placeholder = true;
    if (c == '0') out.minFraction = static_cast<int>(i) + 1;
  }
  out.maxFraction = static_cast<int>(fraction.size());
  return placeholder;
}

Specifier ParseSpecifier(std::string_view format) {
  Specifier s;
  if (format.empty()) return s;
  char c = format[0];
  if (c == '#' || c == '0' || c == ',' || c == '.') {
    if (!ParseDigitPattern(format, s.pattern)) BadSpecifier();
    s.letter = '#';
    return s;
  }
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) BadSpecifier();
  s.letter = c;
  if (format.size() > 1) {
    if (format.size() > 10) BadSpecifier();
    int p = 0;
    for (char d : format.substr(1)) {
      if (d < '0' || d > '9') BadSpecifier();
      p = p * 10 + (d - '0');
    }
    s.precision = p;
  }
  switch (c) {
    case 'F':
    case 'f':
    case 'N':
    case 'n':
    case 'E':
    case 'e':
    case 'G':
    case 'g':
    case 'R':
    case 'r':
    case 'D':
    case 'd':
    case 'X':
    case 'x': return s;
    default: BadSpecifier();
  }
}

char DigitAt(const Decimal& n, int i) { return i >= 0 && i < static_cast<int>(n.digits.size()) ? n.digits[i] : '0'; }

void AppendGrouped(std::string& out, const std::string& integer, const NumberFormatInfo& nf) {
  if (nf.groupSizes.empty()) {
    out += integer;
    return;
  }
  // Cut points from the right.
  std::vector<std::size_t> cuts;
  std::size_t remaining = integer.size();
  std::size_t g = 0;
  int size = nf.groupSizes[0];
  while (size > 0 && remaining > static_cast<std::size_t>(size)) {
    remaining -= size;
    cuts.push_back(remaining);
    if (g + 1 < nf.groupSizes.size()) size = nf.groupSizes[++g];
  }
  std::size_t from = 0;
  for (auto it = cuts.rbegin(); it != cuts.rend(); ++it) {
    out.append(integer, from, *it - from);
    out += nf.groupSeparator;
    from = *it;
  }
  out.append(integer, from, std::string::npos);
}

// The digits before the point ("0" when there are none), appended to `out`.
void AppendIntegerPart(std::string& out, const Decimal& n) {
  if (n.scale <= 0) {
    out += '0';
    return;
  }
  std::size_t written = std::min(n.digits.size(), static_cast<std::size_t>(n.scale));
  out.append(n.digits, 0, written);
  out.append(static_cast<std::size_t>(n.scale) - written, '0');
}

std::string IntegerPart(const Decimal& n) {
  std::string s;
  AppendIntegerPart(s, n);
  return s;
}

void AppendFraction(std::string& out, const Decimal& n, int places, const NumberFormatInfo& nf) {
  if (places <= 0) return;
  out += nf.decimalSeparator;
  for (int i = 0; i < places; ++i) out += DigitAt(n, n.scale + i);
}

void AppendExponent(std::string& out, int exponent, char letter, int minDigits, const NumberFormatInfo& nf) {
  out += letter;
  out += exponent < 0 ? nf.negativeSign : nf.positiveSign;
  std::string digits = std::to_string(exponent < 0 ? -static_cast<int64_t>(exponent) : exponent);
  if (static_cast<int>(digits.size()) < minDigits) out.append(minDigits - digits.size(), '0');
  out += digits;
}

void AppendGeneral(std::string& out, const Decimal& n, int maxDigits, char expLetter, const NumberFormatInfo& nf) {
  int digPos = n.scale;
  bool scientific = false;
  if (digPos > maxDigits || digPos < -3) {
    digPos = 1;
    scientific = true;
  }
  int i = 0;
  if (digPos > 0) {
    for (; i < digPos; ++i) out += DigitAt(n, i);
  } else {
    out += '0';
  }
  if (i < static_cast<int>(n.digits.size()) || digPos < 0) {
    out += nf.decimalSeparator;
    for (; digPos < 0; ++digPos) out += '0';
    out.append(n.digits, i, std::string::npos);
  }
  if (scientific) AppendExponent(out, n.digits.empty() ? 0 : n.scale - 1, expLetter, 2, nf);
}

// F, N, E and G over a decimal; `shortestMax` is the digit count of the
// general form without a precision (0 for integers: all digits, never scientific).
std::string FormatDecimal(Decimal&& n, const Specifier& spec, const NumberFormatInfo& nf, int shortestMax,
                          bool isFloating) {
  std::string body;
  if (spec.letter == '#') {
    const DigitPattern& p = spec.pattern;
    RoundTo(n, n.scale + p.maxFraction);
    std::string integer;
    for (int i = 0; i < n.scale; ++i) integer += DigitAt(n, i);
    if (static_cast<int>(integer.size()) < p.minInteger) integer.insert(0, p.minInteger - integer.size(), '0');
    if (p.grouped) {
      AppendGrouped(body, integer, nf);
    } else {
      body = integer;
    }
    std::string fraction;
    for (int i = 0; i < p.maxFraction; ++i) fraction += DigitAt(n, n.scale + i);
    while (static_cast<int>(fraction.size()) > p.minFraction && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty()) body += nf.decimalSeparator + fraction;
    // A value that rounds to zero is written without a sign here.
    return n.negative && !n.digits.empty() ? nf.negativeSign + body : body;
  }
  char upper = static_cast<char>(spec.letter & ~0x20);
  switch (upper) {
    case 'F':
    case 'N': {
      int places = spec.precision < 0 ? nf.numberDecimalDigits : spec.precision;
      RoundTo(n, n.scale + places);
      if (upper == 'F') {
        AppendIntegerPart(body, n);
      } else {
        AppendGrouped(body, IntegerPart(n), nf);
      }
      AppendFraction(body, n, places, nf);
      break;
    }
    case 'E': {
      int places = spec.precision < 0 ? 6 : spec.precision;
      RoundTo(n, places + 1);
      body += DigitAt(n, 0);
      if (places > 0) {
        body += nf.decimalSeparator;
        for (int i = 1; i <= places; ++i) body += DigitAt(n, i);
      }
      AppendExponent(body, n.digits.empty() ? 0 : n.scale - 1, spec.letter, 3, nf);
      break;
    }
    default: {  // G and R
      int maxDigits;
      if (spec.precision > 0 && upper == 'G') {
        RoundTo(n, spec.precision);
        maxDigits = spec.precision;
      } else {
        maxDigits =
            shortestMax > 0 ? std::max<int>(static_cast<int>(n.digits.size()), shortestMax) : std::max<int>(n.scale, 1);
      }
      AppendGeneral(body, n, maxDigits, upper == spec.letter ? 'E' : 'e', nf);
      break;
    }
  }
  // Integers lose the sign when rounded to zero; floating values keep it ("-0.00").
  if (n.negative && (isFloating || !n.digits.empty())) return nf.negativeSign + body;
  return body;
}

// The decimal digits of `magnitude` after the culture's minus sign when negative and not zero.
std::string SignedDigits(uint64_t magnitude, bool negative, const NumberFormatInfo& nf) {
  char buf[24];
  auto end = std::to_chars(buf, buf + sizeof buf, magnitude).ptr;
  std::string text = negative && magnitude != 0 ? nf.negativeSign : std::string();
  text.append(buf, end);
  return text;
}

std::string FormatBits(uint64_t magnitude, bool negative, uint64_t bits, int width, std::string_view format,
                       const CultureInfo& culture) {
  const NumberFormatInfo& nf = culture.NumberFormat();
  if (format.empty()) return SignedDigits(magnitude, negative, nf);  // the common case, as "G" below
  Specifier spec = ParseSpecifier(format);
  if (spec.letter == '#') return FormatDecimal(FromUnsigned(magnitude, negative), spec, nf, 0, false);
  char upper = static_cast<char>(spec.letter & ~0x20);
  if (upper == 'X') {
    static const char* lower = "0123456789abcdef";
    static const char* capital = "0123456789ABCDEF";
    const char* set = spec.letter == 'X' ? capital : lower;
    if (width < 64) bits &= (uint64_t{1} << width) - 1;
    std::string hex;
    do {
      hex.insert(hex.begin(), set[bits & 0xF]);
      bits >>= 4;
    } while (bits != 0);
    if (spec.precision > static_cast<int>(hex.size())) hex.insert(0, spec.precision - hex.size(), '0');
    return hex;
  }
  if (upper == 'D' || upper == 'R' || (upper == 'G' && spec.precision <= 0)) {
    std::string digits = std::to_string(magnitude);
    if (spec.precision > static_cast<int>(digits.size())) digits.insert(0, spec.precision - digits.size(), '0');
    return negative && magnitude != 0 ? nf.negativeSign + digits : digits;
  }
  return FormatDecimal(FromUnsigned(magnitude, negative), spec, nf, 0, false);
}

// `customDigits`: the significant digits a digit pattern works from (15 for double,
// 7 for float), as the managed runtime keeps them for custom formats.
template <class F>
std::string FormatFloating(F value, std::string_view format, const CultureInfo& culture, int shortestMax,
                           int customDigits) {
  Specifier spec = ParseSpecifier(format);
  const NumberFormatInfo& nf = culture.NumberFormat();
  char upper = static_cast<char>(spec.letter & ~0x20);
  if (upper == 'D' || upper == 'X') BadSpecifier();
  if (std::isnan(value)) return nf.nanSymbol;
  if (std::isinf(value)) return value > 0 ? nf.positiveInfinitySymbol : nf.negativeInfinitySymbol;
  bool shortest = upper == 'R' || (upper == 'G' && spec.precision <= 0);
  if (shortest) return FormatDecimal(ShortestDigits(value), spec, nf, shortestMax, true);
  if (spec.letter == '#') {
    Decimal n = DigitsToRound(value, customDigits, false);
    RoundTo(n, customDigits);
    return FormatDecimal(std::move(n), spec, nf, shortestMax, true);
  }
  if (upper == 'F' || upper == 'N') {
    int places = spec.precision < 0 ? nf.numberDecimalDigits : spec.precision;
    return FormatDecimal(DigitsToRound(value, places, true), spec, nf, shortestMax, true);
  }
  int significant = upper == 'E' ? (spec.precision < 0 ? 6 : spec.precision) + 1 : spec.precision;
  return FormatDecimal(DigitsToRound(value, significant, false), spec, nf, shortestMax, true);
}

}  // namespace

std::string FormatInteger(int64_t value, std::string_view format, const CultureInfo& culture, int bits) {
  uint64_t raw = static_cast<uint64_t>(value);
  uint64_t magnitude = value < 0 ? uint64_t{0} - raw : raw;
  return FormatBits(magnitude, value < 0, raw, bits, format, culture);
}

std::string FormatUnsigned(uint64_t value, std::string_view format, const CultureInfo& culture, int bits) {
  return FormatBits(value, false, value, bits, format, culture);
}

std::string FormatDouble(double value, std::string_view format, const CultureInfo& culture) {
  return FormatFloating(value, format, culture, 15, 15);
}

std::string FormatSingle(float value, std::string_view format, const CultureInfo& culture) {
  return FormatFloating(value, format, culture, 7, 7);
}

}  // namespace Sys
