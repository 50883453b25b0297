// A conversion from a 64-bit integer to an enumeration, made once per enumeration:
//
//   Element e = BraskCoreLib::EnumConverter<Element>::Convert(2);
//
// The number is narrowed to the enumeration's underlying type by keeping its
// low-order bits; there is no test of membership or range.
#pragma once

#include <cstdint>
#include <type_traits>

namespace BraskCoreLib {

template <class TEnum>
  requires std::is_enum_v<TEnum>
class EnumConverter {
 public:
  using Converter = TEnum (*)(int64_t);

  EnumConverter() = delete;

  static const Converter Convert;

 private:
  static constexpr Converter GenerateConverter() {
    return [](int64_t number) { return static_cast<TEnum>(static_cast<std::underlying_type_t<TEnum>>(number)); };
  }
};

template <class TEnum>
  requires std::is_enum_v<TEnum>
const typename EnumConverter<TEnum>::Converter EnumConverter<TEnum>::Convert =
    EnumConverter<TEnum>::GenerateConverter();

}  // namespace BraskCoreLib
