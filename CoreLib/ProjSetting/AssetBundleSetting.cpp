#include "ProjSetting/AssetBundleSetting.h"

#include <algorithm>

#include "Sys/Exception.h"

namespace BraskCoreLib::ProjSetting {
namespace {

using T = AssetGroupType;

std::shared_ptr<AssetGroupDefinition> MakeGroup(std::string name, AssetGroupType type, DeliveryMode mode,
                                                std::vector<std::string> bundles = {}) {
  return std::make_shared<AssetGroupDefinition>(std::move(name), type, mode, std::move(bundles));
}

// A run of the name begins `text` and is followed there by `separator`.
bool BeginsBefore(const std::string& text, const std::string& name, char separator) {
  return text.size() > name.size() && text.compare(0, name.size(), name) == 0 && text[name.size()] == separator;
}

}  // namespace

const AssetBundleSetting::Group& AssetBundleSetting::rootGroup() {
  static const auto* root = new Group(MakeGroup("root", T::Essencial, DeliveryMode::InstallTime));
  return *root;
}

AssetBundleSetting::AssetBundleSetting() {
  const DeliveryMode install = DeliveryMode::InstallTime;
  const DeliveryMode demand = DeliveryMode::OnDemand;
  nested_assetbundle = std::make_shared<GroupList>(GroupList{
      rootGroup(),
      MakeGroup("predownload", T::Essencial, install, {"map_common", "shaders", "font", "npc_n030"}),
      MakeGroup("mappre", T::Essencial | T::Scene, install,
                {"map_createscene",
                 "map_selectscene",
                 "map_startcinemascene",
                 "map_ketta_field_1",
                 "map_ketta_field_1_battlestages",
                 "map_loadingscene",
                 "map_ketta_squarer",
                 "map_ketta_squarer_battlestages",
                 "map_ketta_field_2",
                 "map_ketta_field_2_battlestages",
                 "map_ketta_field_3",
                 "map_ketta_field_3_battlestages",
                 "map_ketta_field_4",
                 "map_ketta_field_4_battlestages",
                 "map_ketta_field_5",
                 "map_ketta_field_5_battlestages",
                 "map_ketta_topdungeon1",
                 "map_ketta_topdungeon1_battlestages",
                 "map_ketta_map_castlewarb",
                 "map_ketta_map_castlewarb_battlestages",
                 "map_ketta_guildpvpdungeon16",
                 "map_ketta_guildpvpdungeon16_battlestages",
                 "map_ketta_pvpdungeon1",
                 "map_ketta_pvpdungeon1_battlestages",
                 "map_ketta_add1_goldmine",
                 "map_ketta_add1_goldmine_battlestages"}),
      MakeGroup("icon", T::Essencial | T::SpriteAtlas | T::SubFolder, install),
      MakeGroup("voice", T::SubFolder, demand),
      MakeGroup("characters", T::Essencial | T::SubFolder, install),
      MakeGroup("costumeset", T::SubFolder, install),
      MakeGroup("accessory", T::Essencial | T::SubFolder, install),
      MakeGroup("monster_edda", T::Essencial | T::SubFolder, install),
      MakeGroup("monster", T::Essencial | T::SubFolder, install),
      MakeGroup("npc_edda", T::SubFolder, install),
      MakeGroup("npc_iris", T::SubFolder, install),
      MakeGroup("npc", T::SubFolder, install),
      MakeGroup("pet", T::SubFolder, install),
      MakeGroup("vehicle", T::SubFolder, install),
      MakeGroup("weapon", T::Essencial | T::SubFolder, install),
      MakeGroup("effect", T::Essencial, install),
      MakeGroup("cab", T::Essencial | T::CAB, install),
      MakeGroup("minimap", T::Essencial, install),
      MakeGroup("ui", T::Essencial, install, {"ui"}),
      MakeGroup("prefabs", T::Essencial, install, {"prefabs"}),
      MakeGroup("sound_bgm", T::SubFile, demand, {"sound_bgm"}),
      MakeGroup("sound", T::Essencial, install, {"sound", "sound_210210", "sound_new", "sound_update"}),
      MakeGroup("story", T::None, demand, {"story"}),
      MakeGroup("map", T::Scene, demand),
  });
}

bool AssetBundleSetting::IsVoice(StringExtention::TextArg bundle) {
  if (bundle.IsNull()) throw Sys::NullReferenceException();
  return bundle.View().find("voice") != std::string_view::npos;
}

AssetBundleSetting::Group AssetBundleSetting::GetGroup(StringExtention::TextArg groupName) const {
  Sys::ThrowIfNull(nested_assetbundle);
  if (groupName.IsNull()) return nullptr;
  for (const Group& group : *nested_assetbundle) {
    Sys::ThrowIfNull(group);
    if (group->Name() == groupName.View()) return group;
  }
  return nullptr;
}

AssetBundleSetting::Caches AssetBundleSetting::BuildCaches() {
  if (_groupsOrderByNameLengthDesc && _overridedGroupByBundleName)
    return {*_groupsOrderByNameLengthDesc, *_overridedGroupByBundleName};
  Sys::ThrowIfNull(nested_assetbundle);
  const GroupList& table = *nested_assetbundle;
  for (const Group& group : table) Sys::ThrowIfNull(group);
  GroupList ordered = table;
  // Two names of one length cannot both begin a text, so the order of ties never matters.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const Group& a, const Group& b) { return a->Name().size() > b->Name().size(); });
  BraskCoreLib::Dictionary<std::string, Resolved> byName;
  for (const Group& group : table)
    for (const std::string& bundle : group->SpecifiedBundelsNames) byName[bundle] = Resolved{group, std::nullopt};
  return {_groupsOrderByNameLengthDesc.emplace(std::move(ordered)),
          _overridedGroupByBundleName.emplace(std::move(byName))};
}

template <class Eligible>
AssetBundleSetting::Group AssetBundleSetting::FindByPrefix(const GroupList& ordered, const std::string& lowered,
                                                           char separator, Eligible eligible) {
  for (const Group& group : ordered)
    if (eligible(*group) && BeginsBefore(lowered, group->Name(), separator)) return group;
  return nullptr;
}

AssetBundleSetting::Group AssetBundleSetting::GetGroupByBundleName(StringExtention::TextArg assetBundleName) {
  const Caches caches = BuildCaches();
  if (assetBundleName.IsNull()) throw Sys::ArgumentNullException("key");
  const Sys::CultureInfo& culture = Sys::CultureInfo::CurrentCulture();
  auto& known = caches.byName;
  auto it = known.find(std::string(assetBundleName.View()));
  if (it != known.end() && it->second.casing.value_or(culture.Casing()) == culture.Casing()) return it->second.group;

  std::string lowered = culture.ToLower(assetBundleName.View());
  Group group = FindByPrefix(caches.ordered, lowered, '_', [](const AssetGroupDefinition&) { return true; });
  if (group == nullptr) group = rootGroup();
  known.insert_or_assign(std::string(assetBundleName.View()), Resolved{group, culture.Casing()});
  return group;
}

std::optional<std::string> AssetBundleSetting::IsNestedAssetPath(StringExtention::TextArg path) {
  const Caches caches = BuildCaches();
  if (path.IsNull()) throw Sys::NullReferenceException();
  std::string lowered = Sys::CultureInfo::CurrentCulture().ToLower(path.View());
  Group group = FindByPrefix(caches.ordered, lowered, '/',
                             [](const AssetGroupDefinition& g) { return g.UseSubFolders() || g.UseSubFiles(); });
  if (group == nullptr) return std::nullopt;
  return group->Name();
}

bool AssetBundleSetting::ShouldBuildCompressed(const Group& group) const {
  if (CompressAllBundleFiles) return true;
  Sys::ThrowIfNull(group);
  return group->BuildCompressed();
}

bool AssetBundleSetting::ShouldRecompress(const Group& group) const {
  if (group == nullptr) return true;
  return ShouldBuildCompressed(group) && !group->UseCompressed();
}

bool AssetBundleSetting::ShouldRecompress(StringExtention::TextArg groupName) const {
  return ShouldRecompress(GetGroup(groupName));
}

}  // namespace BraskCoreLib::ProjSetting
