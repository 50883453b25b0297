// Number text by a culture, and composite formatting.
//
//   Sys::ToString(1234.5, "N1")                     // "1,234.5" in the invariant culture
//   Sys::ToString(0.1f)                             // "0.1": shortest text that reads back the same
//   Sys::Format("{0,-6}|{1:F2}", "ab", 3.14159)     // "ab    |3.14", current culture
//   Sys::Format(Sys::CultureInfo::GetCultureInfo("de-DE"), "{0:N0}", 1234567)  // "1.234.567"
//
// Conventions:
// - Without a culture argument the current culture of the thread is used.
// - The default text of float and double ("" , "G" or "R") is the shortest text that
//   reads back to the same value, in fixed notation unless the decimal exponent is
//   below -5 or at least 15 (float: 7 or the digit count, when larger): 0.1, 1E+15,
//   1E-05, -0. NaN and the infinities use the culture's symbols.
// - Standard formats, letter plus optional precision (0..999999999):
//     F/f fixed, N/n grouped, E/e scientific (exponent at least 3 digits),
//     G/g general (precision = significant digits), R/r round-trip (floating only
//     meaningful; integers take it as D), D/d (integers: minimum digits),
//     X/x (integers: hexadecimal of the two's complement at the type's width).
//   Digit patterns of '#', '0', ',' and '.' ("###,###,###", "#,##0.00", "0.#"): '0' a
//   digit always written, '#' one written only when significant, ',' between
//   placeholders groups by the culture, '.' the culture's decimal separator; zero
//   written through "###" is the empty text, and a value that rounds to zero has no sign.
//   A float or double goes through a pattern from its first 15 (float: 7) significant
//   digits, rounded half away from zero: 1.005 -> "1.01" with "0.00".
//   Any other format text raises FormatException "Format specifier was invalid."
//   (among them the scaling comma before the point, other literals and sections).
//   Rounding is half away from zero on the exact binary value (1.25 -> "1.3" with F1,
//   1.005 -> "1.00" with F2, since 1.005 is stored as 1.00499...).
// - Composite format items are "{index[,alignment][:format]}"; "{{" and "}}" write
//   one brace. The format runs to the first "}" and may not hold "{". Alignment pads
//   with spaces to that many UTF-16 units, on the left when positive, on the right
//   when negative. A malformed item raises FormatException "Input string was not in a
//   correct format."; an index without an argument raises FormatException "Index (zero
//   based) must be greater than or equal to zero and less than the size of the argument list.".
// - Argument text: numbers as above with the item's format; bool "True"/"False"; text as
//   is (the format ignored); null and an empty box as ""; an object with a
//   `ToString()` member (optionally `ToString(std::string_view format)` or
//   `ToString(std::string_view format, const CultureInfo&)`) through that member;
//   enums by member name (format "D" for the number; members described with SYS_ENUM,
//   see Sys/Reflection.h); boxed values of other types through their registered text
//   form (RegisterTextForm), else their C++ type name.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "Sys/Culture.h"
#include "Sys/IntegerParse.h"  // TryParseInt32/64, reachable from here as before
#include "Sys/Object.h"
#include "Sys/Reflection.h"

namespace Sys {

template <class T>
concept Integer = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char8_t> &&
                  !std::same_as<T, char16_t> && !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>;

std::string FormatInteger(int64_t value, std::string_view format, const CultureInfo& culture, int bits = 64);
std::string FormatUnsigned(uint64_t value, std::string_view format, const CultureInfo& culture, int bits = 64);
std::string FormatDouble(double value, std::string_view format, const CultureInfo& culture);
std::string FormatSingle(float value, std::string_view format, const CultureInfo& culture);

template <Integer T>
std::string ToString(T value, std::string_view format, const CultureInfo& culture) {
  if constexpr (std::is_signed_v<T>) {
    return FormatInteger(value, format, culture, sizeof(T) * 8);
  } else {
    return FormatUnsigned(value, format, culture, sizeof(T) * 8);
  }
}
inline std::string ToString(double value, std::string_view format, const CultureInfo& culture) {
  return FormatDouble(value, format, culture);
}
inline std::string ToString(float value, std::string_view format, const CultureInfo& culture) {
  return FormatSingle(value, format, culture);
}
template <class T>
  requires Integer<T> || std::floating_point<T>
std::string ToString(T value, std::string_view format = {}) {
  return ToString(value, format, CultureInfo::CurrentCulture());
}
template <class T>
  requires Integer<T> || std::floating_point<T>
std::string ToString(T value, const CultureInfo& culture) {
  return ToString(value, std::string_view(), culture);
}
// "True" / "False".
inline std::string ToString(bool value) { return value ? "True" : "False"; }

// Text form of a boxed value of one C++ type, for formatting boxes and enums.
using TextFormFn = std::string (*)(const Object& box, std::string_view format, const CultureInfo& culture);
// Registers (or replaces) the text form of boxes holding `type`.
// The table of text forms is process-wide and locked: any thread may register or format.
void RegisterTextForm(const std::type_info& type, TextFormFn fn);
// The text of a box: the registered form, else the built-in kinds (numbers, bool,
// text), "" for an empty box, else the type's name.
std::string TextOf(const Object& box, std::string_view format, const CultureInfo& culture);

namespace detail {
template <class T>
concept HasToStringFormatCulture = requires(const T& v, std::string_view f, const CultureInfo& c) {
  { v.ToString(f, c) } -> std::convertible_to<std::string>;
};
template <class T>
concept HasToStringFormat = requires(const T& v, std::string_view f) {
  { v.ToString(f) } -> std::convertible_to<std::string>;
};
template <class T>
concept HasToString = requires(const T& v) {
  { v.ToString() } -> std::convertible_to<std::string>;
};
template <class T>
concept Printable = HasToString<T> || HasToStringFormat<T> || HasToStringFormatCulture<T>;

template <class T>
std::string PrintObject(const T& v, std::string_view format, const CultureInfo& culture) {
  if constexpr (HasToStringFormatCulture<T>) {
    return v.ToString(format, culture);
  } else if constexpr (HasToStringFormat<T>) {
    if constexpr (HasToString<T>) {
      if (format.empty()) return v.ToString();
    }
    return v.ToString(format);
  } else {
    return v.ToString();
  }
}
}  // namespace detail

// One argument of composite formatting; it refers to the caller's value, so it
// lives only for the formatting call.
class FormatArg {
 public:
  FormatArg(std::nullptr_t) : kind_(Kind::Null) {}
  FormatArg(bool v) : kind_(Kind::Bool) { u_.b = v; }
  template <Integer T>
  FormatArg(T v) : kind_(std::is_signed_v<T> ? Kind::Signed : Kind::Unsigned), bits_(sizeof(T) * 8) {
    if constexpr (std::is_signed_v<T>) {
      u_.i = v;
    } else {
      u_.u = v;
    }
  }
  FormatArg(double v) : kind_(Kind::Double) { u_.d = v; }
  FormatArg(float v) : kind_(Kind::Single) { u_.f = v; }
  FormatArg(const char* v) : kind_(v ? Kind::Text : Kind::Null), text_(v ? v : "") {}
  FormatArg(std::string_view v) : kind_(Kind::Text), text_(v) {}
  FormatArg(const std::string& v) : kind_(Kind::Text), text_(v) {}
  FormatArg(const Object& v) : kind_(Kind::Box) { u_.box = &v; }
  template <class T>
    requires std::is_enum_v<T>
  FormatArg(T v) : kind_(Kind::Enum), enumBox_(std::make_shared<Object>(v)) {
    (void)TypeOf<T>();  // makes sure the enum's text form is registered
  }
  template <detail::Printable T>
  FormatArg(const T& v) : kind_(Kind::Printable) {
    u_.printable.object = &v;
    u_.printable.print = [](const void* p, std::string_view f, const CultureInfo& c) {
      return detail::PrintObject(*static_cast<const T*>(p), f, c);
    };
  }
  template <detail::Printable T>
  FormatArg(const std::shared_ptr<T>& v) : FormatArg(v ? FormatArg(*v) : FormatArg(nullptr)) {}

  // Appends the argument's text in `format` by `culture`.
  void AppendTo(std::string& out, std::string_view format, const CultureInfo& culture) const;

 private:
  enum class Kind { Null, Bool, Signed, Unsigned, Double, Single, Text, Box, Enum, Printable };
  Kind kind_;
  int bits_ = 64;
  union U {
    bool b;
    int64_t i;
    uint64_t u;
    double d;
    float f;
    const Object* box;
    struct {
      const void* object;
      std::string (*print)(const void*, std::string_view, const CultureInfo&);
    } printable;
  } u_{};
  std::string_view text_;
  std::shared_ptr<Object> enumBox_;
};

// Composite formatting over a list of arguments.
std::string FormatWith(const CultureInfo& culture, std::string_view format, std::span<const FormatArg> args);
// Appends instead of answering a new text.
void AppendFormat(std::string& out, const CultureInfo& culture, std::string_view format,
                  std::span<const FormatArg> args);

template <class... A>
std::string Format(const CultureInfo& culture, std::string_view format, const A&... args) {
  const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
  return FormatWith(culture, format, list);
}
template <class... A>
std::string Format(std::string_view format, const A&... args) {
  return Format(CultureInfo::CurrentCulture(), format, args...);
}
// Over boxed arguments (an object array of a managed runtime).
std::string FormatObjects(const CultureInfo& culture, std::string_view format, const std::vector<Object>& args);

}  // namespace Sys
