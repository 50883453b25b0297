/*
 * Keeps the members of enum types in order and turns boxed enum values into text. Member values
 * are held as int64_t whatever the underlying width, and the listings and the name lookup go
 * through one ordering, by the value read as unsigned at that width. RegisterEnumFormatting stores
 * two function pointers per C++ type and passes EnumText on as the text form; EnumText later finds
 * the pair by the type of the box. That table is reached under TypeLock.
 */
#include <algorithm>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "Sys/Enum.h"
#include "Sys/Format.h"
#include "Sys/Text.h"

namespace Sys {

namespace {

// Width of an enum's underlying integer.
int UnderlyingBits(const Type* underlying) {
  // Null counts as 32 bits, as does a name not listed below, such as System.Int32.
  if (underlying == nullptr) return 32;
  const std::string& n = underlying->FullName();
  if (n == "System.SByte" || n == "System.Byte") return 8;
  if (n == "System.Int16" || n == "System.UInt16") return 16;
  if (n == "System.Int64" || n == "System.UInt64") return 64;
  return 32;
}

uint64_t UnsignedAtWidth(int64_t value, const Type* underlying) {
  int bits = UnderlyingBits(underlying);
  uint64_t raw = static_cast<uint64_t>(value);
  // The mask drops the sign extension: -1 at 8 bits becomes 255 and sorts after 127. Width 64
  // skips it because shifting a uint64_t by 64 is undefined.
  return bits == 64 ? raw : raw & ((uint64_t{1} << bits) - 1);
}

std::vector<EnumMember> InValueOrder(const std::vector<EnumMember>& members, const Type* underlying) {
  std::vector<EnumMember> sorted = members;
  // The sort is stable, so among members with equal values EnumToString returns the one that comes
  // first in enumMembers_.
  std::stable_sort(sorted.begin(), sorted.end(), [&](const EnumMember& a, const EnumMember& b) {
    return UnsignedAtWidth(a.value, underlying) < UnsignedAtWidth(b.value, underlying);
  });
  return sorted;
}

}  // namespace

std::vector<std::string> Type::GetEnumNames() const {
  std::vector<std::string> out;
  for (const auto& m : InValueOrder(enumMembers_, enumUnderlying_)) out.push_back(m.name);
  return out;
}

std::vector<int64_t> Type::GetEnumValues() const {
  std::vector<int64_t> out;
  for (const auto& m : InValueOrder(enumMembers_, enumUnderlying_)) out.push_back(m.value);
  return out;
}

const Type* Type::GetEnumUnderlyingType() const {
  if (!IsEnum()) throw ArgumentException("Type provided must be an Enum.", "enumType");
  return enumUnderlying_;
}

// Needs an exact match: a combination of bits with no member of its own comes out as a signed
// decimal number.
std::string Type::EnumToString(int64_t value) const {
  for (const auto& m : InValueOrder(enumMembers_, enumUnderlying_))
    if (m.value == value) return m.name;
  return std::to_string(value);
}

namespace detail {

std::vector<EnumMember> ParseEnumMembers(const char* names, const std::vector<int64_t>& values) {
  std::vector<EnumMember> out;
  std::size_t index = 0;
  for (std::string_view part : Split(names, ',')) {
    // A trailing comma in the list leaves one empty part, with no value for it.
    if (index >= values.size()) break;
    out.push_back({std::string(Trim(part)), values[index++]});
  }
  return out;
}

namespace {

struct EnumFormatting {
  const Type* (*typeOf)();
  int64_t (*number)(const Object&);
};

std::unordered_map<std::type_index, EnumFormatting>& EnumFormats() {
  // Allocated on first use and never freed, so the table is ready during static initialisation and
  // still there during static destruction.
  static auto* formats = new std::unordered_map<std::type_index, EnumFormatting>();
  return *formats;
}

std::string EnumText(const Object& box, std::string_view format, const CultureInfo& culture) {
  EnumFormatting f;
  {
    // The pair is copied out so that the function pointers are called after this guard is
    // released. An unregistered type makes at throw std::out_of_range.
    std::lock_guard<std::recursive_mutex> guard(TypeLock());
    f = EnumFormats().at(std::type_index(box.type()));
  }
  int64_t value = f.number(box);
  if (format.empty() || format == "G" || format == "g" || format == "F" || format == "f")
    return f.typeOf()->EnumToString(value);
  if (format == "D" || format == "d") return std::to_string(value);
  if (format == "X" || format == "x") {
    // Every hex digit of the underlying width: "FF" for a byte, 16 digits for a long.
    int bits = UnderlyingBits(f.typeOf()->GetEnumUnderlyingType());
    // At 8 bits "x" becomes "x2", so 10 is written "0a"; passing bits as well cuts the sign
    // extension of negative values.
    return FormatInteger(value, std::string(format) + std::to_string(bits / 4), culture, bits);
  }
  throw FormatException("Format String can be only \"G\", \"g\", \"X\", \"x\", \"F\", \"f\", \"D\" or \"d\".");
}

}  // namespace

void RegisterEnumFormatting(const std::type_info& type, const Type* (*typeOf)(), int64_t (*number)(const Object&)) {
  {
    // The entry is stored before EnumText is registered, so its lookup finds the type. Registering
    // a type again replaces its pair.
    std::lock_guard<std::recursive_mutex> guard(TypeLock());
    EnumFormats()[std::type_index(type)] = {typeOf, number};
  }
  RegisterTextForm(type, &EnumText);
}

}  // namespace detail

}  // namespace Sys
