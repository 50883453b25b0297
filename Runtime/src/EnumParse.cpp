#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Sys/Enum.h"
#include "Sys/IntegerParse.h"
#include "Sys/Text.h"

namespace Sys {

namespace {

struct Range {
  int64_t min;
  uint64_t max;
  const char* overflow;
};

Range RangeOf(const Type* underlying) {
  const std::string& n = underlying ? underlying->FullName() : std::string("System.Int32");
  if (n == "System.SByte") return {-128, 127, "Value was either too large or too small for a signed byte."};
  if (n == "System.Byte") return {0, 255, "Value was either too large or too small for an unsigned byte."};
  if (n == "System.Int16") return {-32768, 32767, "Value was either too large or too small for an Int16."};
  if (n == "System.UInt16") return {0, 65535, "Value was either too large or too small for a UInt16."};
  if (n == "System.UInt32") return {0, 4294967295u, "Value was either too large or too small for a UInt32."};
  if (n == "System.Int64")
    return {INT64_MIN, static_cast<uint64_t>(INT64_MAX), "Value was either too large or too small for an Int64."};
  if (n == "System.UInt64") return {0, UINT64_MAX, "Value was either too large or too small for a UInt64."};
  return {INT32_MIN, static_cast<uint64_t>(INT32_MAX), "Value was either too large or too small for an Int32."};
}

enum class ParseFailure { None, Null, Blank, NotFound, Overflow };

ParseFailure ParseEnumText(const Type* type, std::optional<std::string_view> value, bool ignoreCase, int64_t& result) {
  result = 0;
  if (!value) return ParseFailure::Null;
  std::string_view text = Trim(*value);
  if (text.empty()) return ParseFailure::Blank;
  char first = text[0];
  if ((first >= '0' && first <= '9') || first == '-' || first == '+') {
    // The text is trimmed of all white space already; the integer reader takes the rest.
    DecimalInteger number;
    DecimalRead read = ReadDecimalInteger(text, number);
    if (read == DecimalRead::Overflow) return ParseFailure::Overflow;
    if (read == DecimalRead::Ok) {
      Range range = RangeOf(type->GetEnumUnderlyingType());
      const uint64_t magnitude = number.magnitude;
      if (number.negative) {
        if (magnitude > static_cast<uint64_t>(0) - static_cast<uint64_t>(range.min) && range.min < 0)
          return ParseFailure::Overflow;
        if (range.min == 0 && magnitude != 0) return ParseFailure::Overflow;
        result = static_cast<int64_t>(uint64_t{0} - magnitude);
      } else {
        if (magnitude > range.max) return ParseFailure::Overflow;
        result = static_cast<int64_t>(magnitude);
      }
      return ParseFailure::None;
    }
  }
  int64_t combined = 0;
  for (std::string_view part : Split(text, ',')) {
    std::string_view name = Trim(part);
    bool found = false;
    for (const auto& m : type->EnumMembers()) {
      if (ignoreCase ? EqualsOrdinalIgnoreCase(m.name, name) : m.name == name) {
        combined |= m.value;
        found = true;
        break;
      }
    }
    if (!found) return ParseFailure::NotFound;
  }
  result = combined;
  return ParseFailure::None;
}

}  // namespace

int64_t EnumParse(const Type* enumType, std::optional<std::string_view> value, bool ignoreCase) {
  if (enumType == nullptr) throw ArgumentNullException("enumType");
  enumType->GetEnumUnderlyingType();  // raises for a type that is not an enum
  int64_t result = 0;
  switch (ParseEnumText(enumType, value, ignoreCase, result)) {
    case ParseFailure::None: return result;
    case ParseFailure::Null: throw ArgumentNullException("value");
    case ParseFailure::Blank:
      throw ArgumentException("Must specify valid information for parsing in the string.", "value");
    case ParseFailure::Overflow: throw OverflowException(RangeOf(enumType->GetEnumUnderlyingType()).overflow);
    case ParseFailure::NotFound: break;
  }
  throw ArgumentException("Requested value '" + std::string(*value) + "' was not found.");
}

bool EnumTryParse(const Type* enumType, std::optional<std::string_view> value, bool ignoreCase, int64_t& result) {
  result = 0;
  if (enumType == nullptr) throw ArgumentNullException("enumType");
  enumType->GetEnumUnderlyingType();
  if (ParseEnumText(enumType, value, ignoreCase, result) == ParseFailure::None) return true;
  result = 0;
  return false;
}

}  // namespace Sys
