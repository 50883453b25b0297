/*
 * Checks the table of asset groups and the lookups that lead from a bundle name or an asset path
 * to its group. A bundle name is matched against the names that groups list, then against group
 * names as prefixes, and otherwise goes to the root group, which all settings share. Lookups keep
 * what the first call built, so a test has to change the table before its first lookup if the
 * change is to count. Further rules derive compression and download from a group's type and name.
 * Bundle names are lower-cased by the current culture, so several tests fix a culture first.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CaseName.h"
#include "ExpectRaises.h"
#include "ProjSetting/AssetBundleSetting.h"
#include "Sys/Culture.h"

namespace {

using namespace BraskCoreLib::ProjSetting;
using T = AssetGroupType;

// The expected properties of one group of the default table.
struct Row {
  const char* name;
  AssetGroupType type;
  DeliveryMode mode;
  std::vector<std::string> bundles;
};

TEST(AssetBundleSetting, DefaultTable) {
  const DeliveryMode install = DeliveryMode::InstallTime, demand = DeliveryMode::OnDemand;
  // Compared by index, so the order is checked too. Longer names stand before the names they
  // extend: npc_edda before npc, sound_bgm before sound.
  const std::vector<Row> rows = {
      {"root", T::Essencial, install, {}},
      {"predownload", T::Essencial, install, {"map_common", "shaders", "font", "npc_n030"}},
      {"mappre", T::Essencial | T::Scene, install, {}},  // 26 maps, checked below
      {"icon", T::Essencial | T::SpriteAtlas | T::SubFolder, install, {}},
      {"voice", T::SubFolder, demand, {}},
      {"characters", T::Essencial | T::SubFolder, install, {}},
      {"costumeset", T::SubFolder, install, {}},
      {"accessory", T::Essencial | T::SubFolder, install, {}},
      {"monster_edda", T::Essencial | T::SubFolder, install, {}},
      {"monster", T::Essencial | T::SubFolder, install, {}},
      {"npc_edda", T::SubFolder, install, {}},
      {"npc_iris", T::SubFolder, install, {}},
      {"npc", T::SubFolder, install, {}},
      {"pet", T::SubFolder, install, {}},
      {"vehicle", T::SubFolder, install, {}},
      {"weapon", T::Essencial | T::SubFolder, install, {}},
      {"effect", T::Essencial, install, {}},
      {"cab", T::Essencial | T::CAB, install, {}},
      {"minimap", T::Essencial, install, {}},
      {"ui", T::Essencial, install, {"ui"}},
      {"prefabs", T::Essencial, install, {"prefabs"}},
      {"sound_bgm", T::SubFile, demand, {"sound_bgm"}},
      {"sound", T::Essencial, install, {"sound", "sound_210210", "sound_new", "sound_update"}},
      {"story", T::None, demand, {"story"}},
      {"map", T::Scene, demand, {}},
  };
  AssetBundleSetting setting;
  ASSERT_NE(setting.nested_assetbundle, nullptr);
  const auto& table = *setting.nested_assetbundle;
  // Must stop the test on a mismatch, as the loop indexes both tables with one counter.
  ASSERT_EQ(table.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(table[i]->Name(), rows[i].name);
    // The flags, one by one, against the row's type.
    for (AssetGroupType flag : {T::SubFolder, T::SpriteAtlas, T::Scene, T::CAB, T::Essencial, T::SubFile})
      EXPECT_EQ(table[i]->CheckType(flag), HasAnyFlag(rows[i].type, flag)) << static_cast<int>(flag);
    // None matches no group, not even story, whose type is None.
    EXPECT_FALSE(table[i]->CheckType(T::None));
    EXPECT_EQ(table[i]->GetDeliveryMode(BuildStage::KR, BraskCoreLib::Platform::iOS), rows[i].mode);
    // Row 2 is mappre, whose long list is left empty in the rows and checked after the loop by its
    // size and three of its names.
    if (i != 2) {
      EXPECT_EQ(table[i]->SpecifiedBundelsNames, rows[i].bundles);
    }
  }
  const auto& maps = table[2]->SpecifiedBundelsNames;
  ASSERT_EQ(maps.size(), 26u);
  EXPECT_EQ(maps.front(), "map_createscene");
  EXPECT_EQ(maps[5], "map_loadingscene");
  EXPECT_EQ(maps.back(), "map_ketta_add1_goldmine_battlestages");
  EXPECT_TRUE(setting.CheckBundleConfirmFile);
  EXPECT_FALSE(setting.CompressGroupFile);
  EXPECT_FALSE(setting.CompressAllBundleFiles);
  EXPECT_EQ(AssetBundleSetting::AdditionalResourceMode, DeliveryMode::OnDemand);
}

TEST(AssetBundleSetting, RootGroupIsSharedByEveryTable) {
  AssetBundleSetting a, b;
  // The addresses are equal: both settings hold the same root object, not equal copies. Group
  // names are case-sensitive, and a null name finds no group instead of raising.
  EXPECT_EQ(a.GetGroup("root"), b.GetGroup("root"));
  EXPECT_EQ(a.GetGroup("ROOT"), nullptr);
  EXPECT_EQ(a.GetGroup(nullptr), nullptr);
  // A name listed in the shared root shows in every table built afterwards.
  auto root = a.GetGroup("root");
  root->SpecifiedBundelsNames.push_back("shared_extra");
  // Built after the change, and its first lookup comes later still, so the new name is included.
  AssetBundleSetting c;
  EXPECT_EQ(c.GetGroupByBundleName("shared_extra"), root);
  // The root outlives this test. Left in place, the name would show in later settings and break
  // the default-table check, which expects an empty list for root.
  root->SpecifiedBundelsNames.clear();
}

struct BundleCase {
  const char* bundle;
  const char* group;
};

// "npc_edda_04 in npc_edda"; the empty bundle name shows as "(empty)".
void PrintTo(const BundleCase& c, std::ostream* os) { *os << (*c.bundle ? c.bundle : "(empty)") << " in " << c.group; }

class BundleLookup : public testing::TestWithParam<BundleCase> {};

TEST_P(BundleLookup, FindsTheGroup) {
  // Fixes the lower-casing, so that cases such as "Effect_Fire" do not depend on the machine's
  // locale.
  Sys::CultureScope invariant("");
  AssetBundleSetting setting;
  auto group = setting.GetGroupByBundleName(GetParam().bundle);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->Name(), GetParam().group);
  // The second ask answers the same from the cache.
  EXPECT_EQ(setting.GetGroupByBundleName(GetParam().bundle), group);
}

// A prefix match needs the group name and an underscore: "npc_" is enough, while bare "icon" goes
// to root. "sound" is found because its group lists it. "npc_edda_04" begins with both npc_ and
// npc_edda_ and must go to the longer one.
INSTANTIATE_TEST_SUITE_P(
    DefaultTable, BundleLookup,
    testing::Values(BundleCase{"npc_edda_04", "npc_edda"}, BundleCase{"monster_edda_01", "monster_edda"},
                    BundleCase{"sound_bgm_title", "sound_bgm"}, BundleCase{"sound_bgm", "sound_bgm"},
                    BundleCase{"sound", "sound"}, BundleCase{"npc_n030", "predownload"},
                    BundleCase{"map_ketta_field_1", "mappre"}, BundleCase{"map_town", "map"},
                    BundleCase{"Effect_Fire", "effect"},
                    // The listed-name test is case-sensitive, the prefix search not.
                    BundleCase{"NPC_N030", "npc"},
                    // A bare group name matches only when it is listed.
                    BundleCase{"icon", "root"}, BundleCase{"voice", "root"}, BundleCase{"root_x", "root"},
                    BundleCase{"npc_", "npc"}, BundleCase{"", "root"}, BundleCase{"voice_kor_01", "voice"}),
    ketta::test::CaseName());

TEST(AssetBundleSetting, BundleNamesLowerCaseByTheCurrentCulture) {
  // One setting serves all the cultures below, so an answer cached under one culture must not be
  // given under another.
  AssetBundleSetting setting;
  {
    // Turkish lower-cases I to dotless ı, so "ICON_..." begins no group.
    Sys::CultureScope turkish("tr-TR");
    EXPECT_EQ(setting.GetGroupByBundleName("ICON_ITEM")->Name(), "root");
    // WEAPON has no I, so Turkish lower-casing still yields the group's name.
    EXPECT_EQ(setting.GetGroupByBundleName("WEAPON_01")->Name(), "weapon");
  }
  Sys::CultureScope invariant("");
  EXPECT_EQ(setting.GetGroupByBundleName("ICON_ITEM")->Name(), "icon");
  // Opened inside the invariant scope and ended before it. The answer is root again, although
  // "icon" was found for the same name just above.
  Sys::CultureScope turkish("tr-TR");
  EXPECT_EQ(setting.GetGroupByBundleName("ICON_ITEM")->Name(), "root");
}

// No group means that the path does not count as nested.
struct PathCase {
  const char* path;
  std::optional<std::string> group;
};

TEST(AssetBundleSetting, NestedAssetPaths) {
  Sys::CultureScope invariant("");
  // Only SubFolder and SubFile groups answer, and the first folder must be the whole group name:
  // "characters" without a slash and "characters_x/a" both fail. Case does not matter, as "Voice/"
  // shows.
  const PathCase cases[] = {
      {"characters/hero01/body.mat", "characters"},
      {"Voice/kor/line1.ogg", "voice"},
      {"sound_bgm/title.ogg", "sound_bgm"},
      {"npc_edda/a.prefab", "npc_edda"},
      {"npc/a.prefab", "npc"},
      {"effect/fire.mat", std::nullopt},  // neither SubFolder nor SubFile
      {"sound/click.wav", std::nullopt},
      {"characters", std::nullopt},
      {"characters_x/a", std::nullopt},
      {"", std::nullopt},
  };
  AssetBundleSetting setting;
  for (const PathCase& c : cases) EXPECT_EQ(setting.IsNestedAssetPath(c.path), c.group) << c.path;
}

TEST(AssetBundleSetting, CompressionRules) {
  AssetBundleSetting setting;
  // The Essencial groups that are neither Scene nor CAB: not built compressed unless the switch
  // asks for it.
  const std::vector<std::string> plain = {"root",         "predownload", "icon",   "characters", "accessory",
                                          "monster_edda", "monster",     "weapon", "effect",     "minimap",
                                          "ui",           "prefabs",     "sound"};
  // The groups with Scene or CAB: built compressed and used that way, so there is nothing to
  // recompress.
  const std::vector<std::string> packed = {"mappre", "cab", "map"};
  // The rest, neither Essencial nor Scene nor CAB: built compressed but not used compressed, so
  // they must be recompressed.
  const std::vector<std::string> loose = {"voice", "costumeset", "npc_edda",  "npc_iris", "npc",
                                          "pet",   "vehicle",    "sound_bgm", "story"};
  // Captures the setting by reference, so the same checks follow the switch when it changes
  // between calls.
  auto expect = [&](const std::vector<std::string>& names, bool build, bool use, bool recompress) {
    for (const auto& name : names) {
      SCOPED_TRACE(name);
      auto group = setting.GetGroup(name);
      ASSERT_NE(group, nullptr);
      EXPECT_EQ(group->BuildCompressed(), build);
      EXPECT_EQ(group->UseCompressed(), use);
      EXPECT_EQ(setting.ShouldBuildCompressed(group), build || setting.CompressAllBundleFiles);
      EXPECT_EQ(setting.ShouldRecompress(group), recompress);
      EXPECT_EQ(setting.ShouldRecompress(name), recompress);
    }
  };
  // 13 + 3 + 9 = 25 groups. A group added to the table must be put into one of the three lists.
  EXPECT_EQ(plain.size() + packed.size() + loose.size(), setting.nested_assetbundle->size());
  expect(plain, false, false, false);
  expect(packed, true, true, false);
  expect(loose, true, false, true);
  setting.CompressAllBundleFiles = true;
  // The switch changes only what the setting answers: the group's own BuildCompressed stays false.
  // Built compressed but not used so, these groups now need recompression too.
  expect(plain, false, false, true);
  expect(packed, true, true, false);
  expect(loose, true, false, true);

  EXPECT_TRUE(setting.ShouldRecompress(AssetBundleSetting::Group()));
  EXPECT_TRUE(setting.ShouldRecompress("nothing"));
  EXPECT_TRUE(setting.ShouldBuildCompressed(nullptr));  // the switch answers first
  // With the switch off the group itself is asked, and null raises.
  setting.CompressAllBundleFiles = false;
  EXPECT_RAISES(setting.ShouldBuildCompressed(nullptr), Sys::NullReferenceException,
                "Object reference not set to an instance of an object.");
  EXPECT_TRUE(AssetGroupDefinition("x", T::None).BuildCompressed());
  EXPECT_FALSE(AssetGroupDefinition("x", T::None).UseCompressed());
}

TEST(AssetBundleSetting, Downloads) {
  AssetBundleSetting setting;
  auto voice = setting.GetGroup("voice");
  auto cab = setting.GetGroup("cab");
  EXPECT_FALSE(voice->ShouldToBeDownloaded(AssetDownloadOption::Full));
  EXPECT_TRUE(voice->ShouldToBeDownloaded(AssetDownloadOption::FullWithVoice));
  EXPECT_FALSE(voice->ShouldToBeDownloaded(AssetDownloadOption::Essencial));
  // None lets even voice through, and so does a value cast in by number.
  EXPECT_TRUE(voice->ShouldToBeDownloaded(AssetDownloadOption::None));
  EXPECT_TRUE(voice->ShouldToBeDownloaded(static_cast<AssetDownloadOption>(7)));
  // cab is Essencial and not voice, so each of these options includes it.
  for (auto option : {AssetDownloadOption::Full, AssetDownloadOption::FullWithVoice, AssetDownloadOption::Essencial})
    EXPECT_TRUE(cab->ShouldToBeDownloaded(option));
  // The voice rule goes by the name and comes before the type: this group is Essencial, but
  // "voice" inside its name keeps it out of Full.
  EXPECT_FALSE(AssetGroupDefinition("bgm_voice_x", T::Essencial).ShouldToBeDownloaded(AssetDownloadOption::Full));
  EXPECT_TRUE(AssetBundleSetting::IsVoice("char_voice"));
  // The test is case-sensitive.
  EXPECT_FALSE(AssetBundleSetting::IsVoice("Voice"));
}

TEST(AssetBundleSetting, CachesStayAsFirstBuilt) {
  AssetBundleSetting setting;
  // This first lookup builds the caches; what is added below comes too late for them.
  EXPECT_EQ(setting.GetGroupByBundleName("late_1")->Name(), "root");
  auto late = std::make_shared<AssetGroupDefinition>("late", T::SubFolder, DeliveryMode::OnDemand,
                                                     std::vector<std::string>{"late_listed"});
  setting.nested_assetbundle->push_back(late);
  // GetGroup reads the table itself, so it sees the new group, while neither the prefix nor the
  // listed name finds it below.
  EXPECT_EQ(setting.GetGroup("late"), late);
  EXPECT_EQ(setting.GetGroupByBundleName("late_2")->Name(), "root");
  EXPECT_EQ(setting.GetGroupByBundleName("late_listed")->Name(), "root");
  // This is the first path lookup of the test, and it still misses the group added before it.
  EXPECT_EQ(setting.IsNestedAssetPath("late/a"), std::nullopt);
  // Listed after the first lookup: not seen either.
  setting.GetGroup("ui")->SpecifiedBundelsNames.push_back("ui_extra_listed");
  EXPECT_EQ(setting.GetGroupByBundleName("ui_extra_listed")->Name(), "ui");  // by the prefix rule
  // Shows what the ui case cannot: no group name begins "x_", so only the listing could lead to
  // story, and the answer is root.
  setting.GetGroup("story")->SpecifiedBundelsNames.push_back("x_story");
  EXPECT_EQ(setting.GetGroupByBundleName("x_story")->Name(), "root");
}

TEST(AssetBundleSetting, LaterListingWins) {
  AssetBundleSetting setting;
  // Replaced before any lookup, so the caches are built from this table. Both groups list "x", and
  // the later one takes the name.
  setting.nested_assetbundle = std::make_shared<AssetBundleSetting::GroupList>(AssetBundleSetting::GroupList{
      std::make_shared<AssetGroupDefinition>("a", T::None, DeliveryMode::InstallTime, std::vector<std::string>{"x"}),
      std::make_shared<AssetGroupDefinition>("b", T::None, DeliveryMode::InstallTime, std::vector<std::string>{"x"}),
  });
  EXPECT_EQ(setting.GetGroupByBundleName("x")->Name(), "b");
  EXPECT_EQ(setting.GetGroupByBundleName("c_1")->Name(), "root");  // the root answers though not in this table
}

TEST(AssetBundleSetting, AbsentArguments) {
  const char* nullRef = "Object reference not set to an instance of an object.";
  AssetBundleSetting setting;
  // The two lookups treat null differently: a bundle name raises an argument error that names
  // "key", a path a null reference.
  EXPECT_RAISES(setting.GetGroupByBundleName(nullptr), Sys::ArgumentNullException, "Value cannot be null.", "key");
  EXPECT_RAISES(setting.IsNestedAssetPath(nullptr), Sys::NullReferenceException, nullRef);
  EXPECT_RAISES(AssetBundleSetting::IsVoice(nullptr), Sys::NullReferenceException, nullRef);
  AssetBundleSetting absent;
  // Without a table each of the three lookups raises; the root group does not step in here.
  absent.nested_assetbundle = nullptr;
  EXPECT_RAISES(absent.GetGroupByBundleName("a"), Sys::NullReferenceException, nullRef);
  EXPECT_RAISES(absent.IsNestedAssetPath("a"), Sys::NullReferenceException, nullRef);
  EXPECT_RAISES(absent.GetGroup("a"), Sys::NullReferenceException, nullRef);
}

}  // namespace
