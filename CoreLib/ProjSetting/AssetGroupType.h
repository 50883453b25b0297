// Flags of an asset bundle group; they combine.
//
//   auto t = AssetGroupType::Essencial | AssetGroupType::SubFolder;
//   HasAnyFlag(t, AssetGroupType::SubFolder);  // true
#pragma once

#include <cstdint>

#include "Sys/Reflection.h"

namespace BraskCoreLib::ProjSetting {

enum class AssetGroupType : int32_t {
  None = 0,
  SubFolder = 1,
  SpriteAtlas = 2,
  Scene = 4,
  CAB = 8,
  Essencial = 16,
  SubFile = 32,
};

constexpr AssetGroupType operator|(AssetGroupType a, AssetGroupType b) {
  return static_cast<AssetGroupType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr AssetGroupType operator&(AssetGroupType a, AssetGroupType b) {
  return static_cast<AssetGroupType>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
// True when `value` and `flags` share at least one flag (never for None).
constexpr bool HasAnyFlag(AssetGroupType value, AssetGroupType flags) {
  return (value & flags) != AssetGroupType::None;
}

}  // namespace BraskCoreLib::ProjSetting

SYS_ENUM(BraskCoreLib::ProjSetting::AssetGroupType, None, SubFolder, SpriteAtlas, Scene, CAB, Essencial, SubFile)
