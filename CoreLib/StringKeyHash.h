// Hashing for maps keyed by std::string that are searched with a
// std::string_view, so a lookup copies no text:
//
//   std::unordered_map<std::string, int, BraskCoreLib::StringKeyHash, std::equal_to<>> m;
//   m.find(std::string_view("hp"));
//
// Keys compare exactly (ordinal, byte for byte).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace BraskCoreLib {

struct StringKeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

}  // namespace BraskCoreLib
