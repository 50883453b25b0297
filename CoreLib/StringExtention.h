// Text helpers: byte sizes and grouped numbers for people, emptiness tests that
// accept a null text, joining a sequence with a separator and a fallback, and
// appending lists of texts to a text builder.
//
//   StringExtention::SizeSuffix(1536);                          // "1.5 KB"
//   StringExtention::JoinStr(std::vector<std::string>{"a", "b"}, ",");  // "a,b"
//   StringExtention::Cst(1234567);                              // "1,234,567"
//
// Numbers are written by the current culture. Lengths count UTF-16 code units.
// A text that may be null is a TextArg (from nullptr, a C string, a std::string,
// a std::string_view or a std::optional<std::string>). A text builder is a
// std::string, passed like a container (directly, by pointer or by shared_ptr).
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "ContainerExtention.h"
#include "Sys/Culture.h"
#include "Sys/Format.h"
#include "Sys/Generator.h"
#include "Sys/Text.h"

namespace StringExtention {

// Unit names, indexed by the number of divisions by 1024.
inline constexpr std::array<std::string_view, 9> SizeSuffixes{"bytes", "KB", "MB", "GB", "TB", "PB", "EB", "ZB", "YB"};

// A text argument that may be null. It refers to the caller's text, so it lives
// only for the call.
class TextArg {
 public:
  // The empty text.
  TextArg() : text_(std::string_view()) {}
  TextArg(std::nullptr_t) {}
  TextArg(const char* text) {
    if (text != nullptr) text_ = std::string_view(text);
  }
  TextArg(std::string_view text) : text_(text) {}
  TextArg(const std::string& text) : text_(std::string_view(text)) {}
  TextArg(const std::optional<std::string>& text) {
    if (text.has_value()) text_ = std::string_view(*text);
  }

  bool IsNull() const { return !text_.has_value(); }
  // The text; empty for a null text.
  std::string_view View() const { return text_.value_or(std::string_view()); }

 private:
  std::optional<std::string_view> text_;
};

// A byte count with its unit: while the number rounded to `decimalPlaces` (halves
// to even) is at least 1000 it is divided by 1024; then it is written with group
// separators and exactly `decimalPlaces` decimals (halves away from zero), a space
// and the unit. A negative value is "-" and its magnitude with one decimal place,
// whatever `decimalPlaces` is (the smallest value gives "-8.0 EB"). Otherwise
// `decimalPlaces` outside 0..28 is an argument error.
std::string SizeSuffix(int64_t value, int32_t decimalPlaces = 1);

// True when `str` is null or empty.
bool IsEmpty(TextArg str);
bool IsNotEmpty(TextArg str);
// The length in UTF-16 code units; 0 for a null text.
int32_t GetLength(TextArg str);

// `a` with all its digits grouped by the current culture, a leading negative sign
// of the culture for a negative number, and the empty text for 0.
std::string Cst(int32_t a);
std::string Cst(int64_t a);

namespace detail {

// Appends an element's text form; a null element adds nothing.
template <class E>
void AppendTextOf(std::string& out, const E& element) {
  if constexpr (std::is_same_v<E, std::vector<bool>::reference>) {
    AppendTextOf(out, static_cast<bool>(element));  // the proxy a std::vector<bool> walk yields
  } else if constexpr (Sys::IsOptional<E>::value) {
    if (element.has_value()) AppendTextOf(out, *element);
  } else if constexpr (std::is_same_v<E, char>) {
    out += element;
  } else if constexpr (std::is_convertible_v<const E&, std::string_view>) {
    if (!ContainerAccess::IsNull(element)) out += std::string_view(element);
  } else if constexpr (ContainerAccess::IsObjectRef<E> && !Sys::detail::Printable<E>) {
    if (element != nullptr) AppendTextOf(out, *element);
  } else {
    Sys::FormatArg(element).AppendTo(out, {}, Sys::CultureInfo::CurrentCulture());
  }
}

template <class R>
struct IsEnumerable : std::false_type {};
template <class T>
struct IsEnumerable<Sys::Enumerable<T>> : std::true_type {};

// A sequence that can be walked more than once: a multi-pass range or a Sys::Enumerable.
template <class A>
concept RewalkableArg =
    ContainerExtention::SequenceArg<A> &&
    (std::ranges::forward_range<ContainerAccess::TargetOf<A>> || IsEnumerable<ContainerAccess::ContainerOf<A>>::value);

template <class A>
concept TextBuilderArg = std::same_as<ContainerAccess::TargetOf<A>, std::string>;

}  // namespace detail

// The elements' texts in order with `sep` between neighbours (a null element adds
// an empty text, a null `sep` counts as empty), or `emptyval` when `strs` is null
// or has no element that is not null (a null `emptyval` answers the empty text).
// Texts are taken as they are, other elements by their text form in the current
// culture. The sequence is walked twice, first to count, so it must be re-walkable
// (a one-walk Sys::Generator is refused at compile time).
template <detail::RewalkableArg S>
std::string JoinStr(S&& strs, TextArg sep, TextArg emptyval = TextArg()) {
  auto* target = ContainerAccess::Target(strs);
  if (target == nullptr || ContainerExtention::Count(target, [](const auto&) { return true; }) == 0) {
    return std::string(emptyval.View());
  }
  std::string joined;
  bool first = true;
  for (const auto& element : *target) {
    if (!first) joined += sep.View();
    first = false;
    detail::AppendTextOf(joined, element);
  }
  return joined;
}

// Appends each text of `list` followed by ", " (a null text: only ", "), with a
// line feed after every `length` texts; a `length` of 0 or less never breaks.
// Null-reference error for an absent builder or list.
template <class B, ContainerExtention::ListArg L>
  requires detail::TextBuilderArg<B>
void AppendList(B&& sb, L&& list, int32_t length = 10) {
  auto& out = ContainerAccess::Deref(sb);
  auto& texts = ContainerAccess::Deref(list);
  int32_t count = 0;
  for (const auto& text : texts) {
    detail::AppendTextOf(out, text);
    out += ", ";
    if (++count == length) {
      out += '\n';
      count = 0;
    }
  }
}

// Appends the texts of `list` with the character `delimeter` between neighbours.
// Null-reference error for an absent builder or list.
template <class B, ContainerExtention::ListArg L>
  requires detail::TextBuilderArg<B>
void AppendListLine(B&& sb, L&& list, char32_t delimeter = U',') {
  auto& out = ContainerAccess::Deref(sb);
  auto& texts = ContainerAccess::Deref(list);
  for (std::size_t index = 0; index < texts.size(); ++index) {
    detail::AppendTextOf(out, texts[index]);
    if (index + 1 < texts.size()) Sys::AppendUtf8(out, delimeter);
  }
}

}  // namespace StringExtention
