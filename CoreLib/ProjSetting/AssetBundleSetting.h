// The ordered asset bundle group table of an edition: which group a bundle name
// or an asset path belongs to, and whether a group is built or recompressed
// compressed.
//
//   AssetBundleSetting setting;                                  // the default table
//   setting.GetGroupByBundleName("npc_edda_04")->Name();         // "npc_edda"
//   setting.IsNestedAssetPath("characters/hero01/body.mat");     // "characters"
//
// The first lookup builds two caches from the table (a copy ordered by
// descending name length, and every listed bundle name to its group); they stay
// as built for the life of the object, so later changes to the table or to a
// group's listed names do not reach the lookups (GetGroup reads the live table).
// Names are lower-cased by the current culture's rules. One thread at a time.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ContainerExtention.h"
#include "ProjSetting/AssetGroupDefinition.h"
#include "ProjSetting/DeliveryMode.h"
#include "StringExtention.h"
#include "Sys/Culture.h"

namespace BraskCoreLib::ProjSetting {

class AssetBundleSetting {
 public:
  using Group = std::shared_ptr<AssetGroupDefinition>;
  using GroupList = std::vector<Group>;

  static constexpr DeliveryMode AdditionalResourceMode = DeliveryMode::OnDemand;

  // The default table of 25 groups, the shared root group first.
  AssetBundleSetting();

  // The text contains "voice" (ordinal). Raises NullReferenceException for a null text.
  static bool IsVoice(StringExtention::TextArg bundle);

  // The first group of the live table whose name equals `groupName` exactly; null
  // when none does (also for a null name). Raises NullReferenceException for an
  // absent table.
  Group GetGroup(StringExtention::TextArg groupName) const;
  // The group of a bundle: the group that lists the name exactly (the later of
  // two that list it), else the longest group name that begins the lower-cased
  // name followed by '_', else the shared root group; never null. Raises
  // ArgumentNullException (parameter "key") for a null name and
  // NullReferenceException when the table is absent at the first lookup.
  Group GetGroupByBundleName(StringExtention::TextArg assetBundleName);
  // The name of the longest group with SubFolder or SubFile whose name begins the
  // lower-cased path followed by '/'; absent when none does. Raises
  // NullReferenceException for a null path, or when the table is absent at the
  // first lookup.
  std::optional<std::string> IsNestedAssetPath(StringExtention::TextArg path);

  // CompressAllBundleFiles, or else the group's BuildCompressed. Raises
  // NullReferenceException for a null group while CompressAllBundleFiles is false.
  bool ShouldBuildCompressed(const Group& group) const;
  // True for a null group; else ShouldBuildCompressed and not UseCompressed.
  bool ShouldRecompress(const Group& group) const;
  // ShouldRecompress(GetGroup(groupName)): true for a name no group has.
  bool ShouldRecompress(StringExtention::TextArg groupName) const;

  // The group table in order; null is an absent table.
  std::shared_ptr<GroupList> nested_assetbundle;
  bool CheckBundleConfirmFile = true;
  bool CompressGroupFile = false;
  bool CompressAllBundleFiles = false;

 private:
  // What a bundle name resolved to: a listed name holds whatever the culture
  // (no casing), a prefix match for the case mapping it was lower-cased by.
  struct Resolved {
    Group group;
    std::optional<Sys::CultureInfo::CaseMapping> casing;
  };

  // The two caches, built together on the first lookup.
  struct Caches {
    const GroupList& ordered;
    BraskCoreLib::Dictionary<std::string, Resolved>& byName;
  };

  // The one root group of the process ("root", Essencial, InstallTime), shared by
  // every table.
  static const Group& rootGroup();
  Caches BuildCaches();
  // The first group of `ordered`, among those `eligible` lets through, whose name begins
  // `lowered` followed by `separator`.
  template <class Eligible>
  static Group FindByPrefix(const GroupList& ordered, const std::string& lowered, char separator, Eligible eligible);

  std::optional<GroupList> _groupsOrderByNameLengthDesc;
  // The listed names, and then every name asked for, so that a bundle is one
  // hash lookup after its first.
  std::optional<BraskCoreLib::Dictionary<std::string, Resolved>> _overridedGroupByBundleName;
};

}  // namespace BraskCoreLib::ProjSetting
