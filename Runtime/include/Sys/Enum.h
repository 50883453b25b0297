// Enum text and parsing as the managed runtime does them, over the descriptors
// that SYS_ENUM gives C++ enums.
//
//   enum class Tier { Low, High };
//   SYS_ENUM(Tier, Low, High)
//   Sys::EnumName(Tier::High);            // "High"
//   Sys::ParseEnum<Tier>(" low ", true);  // Tier::Low
//
// Value order is by the number read unsigned at the underlying width.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "Sys/Type.h"
#include "Sys/TypeOf.h"

namespace Sys {

template <class E>
  requires std::is_enum_v<E>
std::string EnumName(E value) {
  return TypeOf<E>()->EnumToString(static_cast<int64_t>(value));
}

// The managed runtime's enum parse over an enum descriptor. White space around the
// text is ignored. A text that begins with a digit, "-" or "+" and is a valid
// decimal integer gives that number without a membership test; outside the
// underlying type's range it raises OverflowException ("Value was either too large
// or too small for an Int32." and the like). Any other text is a list of member names
// separated by ",", each trimmed and compared ordinally (without regard to case when
// `ignoreCase`), whose values are OR-ed. Raises ArgumentNullException (parameter
// "value") for an absent text, ArgumentException "Must specify valid information for
// parsing in the string." (parameter "value") for an empty or blank one, and
// ArgumentException "Requested value '<text>' was not found." for an unknown name;
// ArgumentException "Type provided must be an Enum." (parameter "enumType") for a
// type that is not an enum. The answer is the number sign-extended to 64 bits.
[[nodiscard]] int64_t EnumParse(const Type* enumType, std::optional<std::string_view> value, bool ignoreCase = false);
// The same without raising for the text: false on any failure (result then 0).
[[nodiscard]] bool EnumTryParse(const Type* enumType, std::optional<std::string_view> value, bool ignoreCase,
                                int64_t& result);

template <class E>
  requires std::is_enum_v<E>
[[nodiscard]] E ParseEnum(std::optional<std::string_view> value, bool ignoreCase = false) {
  return static_cast<E>(EnumParse(TypeOf<E>(), value, ignoreCase));
}
template <class E>
  requires std::is_enum_v<E>
[[nodiscard]] bool TryParseEnum(std::optional<std::string_view> value, bool ignoreCase, E& result) {
  int64_t number = 0;
  bool ok = EnumTryParse(TypeOf<E>(), value, ignoreCase, number);
  result = static_cast<E>(number);
  return ok;
}

}  // namespace Sys
