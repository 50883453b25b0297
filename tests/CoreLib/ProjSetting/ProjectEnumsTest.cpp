/*
 * Pins the names and numbers of the project's enumerations, so that renaming, renumbering, adding
 * or removing a member fails a test. Each test hands a table of name and number pairs to one
 * shared helper, which checks it against the runtime's type information in both directions. A few
 * further checks cover gaps in the numbering, combined flags, the zero value and the full type
 * names.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "ProjSetting/AccountType.h"
#include "ProjSetting/AssetDownloadOption.h"
#include "ProjSetting/AssetGroupType.h"
#include "ProjSetting/BraskBuildTarget.h"
#include "ProjSetting/BuildClientOption.h"
#include "ProjSetting/BuildStage.h"
#include "ProjSetting/DeliveryMode.h"
#include "ProjSetting/Platform.h"
#include "Sys/Format.h"

namespace {

using namespace BraskCoreLib::ProjSetting;
using Members = std::vector<std::pair<std::string, int32_t>>;

// Every member prints as its name, parses back from it, has its number, and the
// enum has no member beyond the table.
template <class E>
void ExpectMembers(const Members& table) {
  // Fails at compile time if the underlying type changes, before the casts to and from int32_t
  // below could hide it. The runtime type information is then checked for the same width under its
  // own name, "Int32".
  static_assert(std::is_same_v<std::underlying_type_t<E>, int32_t>);
  const Sys::Type* type = Sys::TypeOf<E>();
  EXPECT_EQ(type->GetEnumUnderlyingType()->Name(), "Int32") << type->Name();
  // The loop visits only the rows of the table, so this count is what catches a member that the
  // table lacks.
  EXPECT_EQ(type->GetEnumNames().size(), table.size()) << type->Name();
  for (const auto& [name, number] : table) {
    // Adds the type and member to each failure message, since the checks inside the loop would
    // otherwise not say which row failed.
    SCOPED_TRACE(type->Name() + "." + name);
    EXPECT_EQ(Sys::EnumName(static_cast<E>(number)), name);
    EXPECT_EQ(static_cast<int32_t>(Sys::ParseEnum<E>(name)), number);
    // Formatting through a placeholder must give the name too, as file names and messages built
    // from an enumeration value depend on it.
    EXPECT_EQ(Sys::Format("{0}", static_cast<E>(number)), name);
  }
}

TEST(ProjectEnums, AccountType) {
  // Numbers start at -1, so a zero-initialised AccountType is PGS and not None.
  ExpectMembers<AccountType>(
      {{"None", -1},    {"PGS", 0},         {"Guest", 1},    {"Google", 2},   {"Apple", 3},     {"Facebook", 4},
       {"Metamask", 5}, {"Pavomel", 6},     {"Strovan", 7},  {"Firebase", 8}, {"Huawei", 9},    {"China", 10},
       {"Quorv", 11},   {"Oppo", 12},       {"Vivo", 13},    {"Honor", 14},   {"Stovo", 15},    {"Zorvane", 16},
       {"Mi", 17},      {"Gorm", 18},       {"CnTarsk", 19}, {"Pilsk", 20},   {"WexloWeb", 22}, {"WexloWebPramo", 23},
       {"CnMirsk", 24}, {"FakeClient", 100}});
  // 21 is a gap: it prints as its number.
  EXPECT_EQ(Sys::EnumName(static_cast<AccountType>(21)), "21");
}

TEST(ProjectEnums, BuildStage) {
  // The stages run without a gap from 0 to 35, and QA_FAKE stands apart at 100. A new stage placed
  // in the middle would renumber those after it.
  ExpectMembers<BuildStage>({{"DEV", 0},    {"KR", 1},       {"KR_ONESTORE", 2}, {"KR_GALAXY", 3},  {"KR_TEEN", 4},
                             {"KR_PC", 5},  {"JP", 6},       {"JP_PC", 7},       {"TW", 8},         {"TW_PC", 9},
                             {"HK", 10},    {"CN", 11},      {"CN_TARSK", 12},   {"CN_MIRSK", 13},  {"CN_PILSK", 14},
                             {"SEA", 15},   {"SEA_PC", 16},  {"TH", 17},         {"VN", 18},        {"ID", 19},
                             {"PH", 20},    {"MY", 21},      {"NA", 22},         {"NA_PC", 23},     {"EU", 24},
                             {"EU_PC", 25}, {"GL", 26},      {"GL_WEXLO", 27},   {"GL_HUAWEI", 28}, {"GL_PC", 29},
                             {"RU", 30},    {"BR", 31},      {"LATAM", 32},      {"ME", 33},        {"IN", 34},
                             {"TR", 35},    {"QA_FAKE", 100}});
  // Value initialisation gives 0, so a stage nobody has set reads as DEV.
  EXPECT_EQ(BuildStage{}, BuildStage::DEV);
}

TEST(ProjectEnums, AssetGroupType) {
  // The members other than None are single bits, each double the one before, which lets them be
  // combined without overlap.
  ExpectMembers<AssetGroupType>({{"None", 0},
                                 {"SubFolder", 1},
                                 {"SpriteAtlas", 2},
                                 {"Scene", 4},
                                 {"CAB", 8},
                                 {"Essencial", 16},
                                 {"SubFile", 32}});
  // 16 + 2 + 1 = 19.
  const AssetGroupType icon = AssetGroupType::Essencial | AssetGroupType::SpriteAtlas | AssetGroupType::SubFolder;
  EXPECT_EQ(static_cast<int32_t>(icon), 19);
  // One shared bit is enough: 19 has the bit 2 but not the 4, and the answer is still true.
  EXPECT_TRUE(HasAnyFlag(icon, AssetGroupType::SpriteAtlas | AssetGroupType::Scene));
  // 4 + 8 = 12 shares no bit with 19, so the answer is false.
  EXPECT_FALSE(HasAnyFlag(icon, AssetGroupType::Scene | AssetGroupType::CAB));
  // None has no bits to share, so asking for it gives false for whatever value is tested.
  EXPECT_FALSE(HasAnyFlag(icon, AssetGroupType::None));
}

TEST(ProjectEnums, SmallEnumerations) {
  ExpectMembers<DeliveryMode>({{"DoNotPackage", 0}, {"InstallTime", 1}, {"FastFollow", 2}, {"OnDemand", 3}});
  // None is -1 here while Essencial is 0, so a zero-initialised option means Essencial.
  // DeliveryMode and BuildClientOption instead use 0 for their do-nothing member.
  ExpectMembers<AssetDownloadOption>({{"None", -1}, {"Essencial", 0}, {"Full", 1}, {"FullWithVoice", 2}});
  ExpectMembers<BuildClientOption>({{"DontBuild", 0}, {"APK", 1}, {"AAB", 2}, {"Export", 3}});
  ExpectMembers<BraskBuildTarget>({{"StandaloneWindows", 5}, {"iOS", 9}, {"Android", 13}, {"StandaloneWindows64", 19}});
  ExpectMembers<BraskBuildTargetGroup>({{"Standalone", 1}, {"iOS", 4}, {"Android", 7}});
  // Platform sits in the outer namespace, so it is written with its qualifier, and its full name
  // has no ProjSetting part.
  ExpectMembers<BraskCoreLib::Platform>({{"None", 0},
                                         {"Android", 100},
                                         {"iOS", 200},
                                         {"OneStore", 300},
                                         {"GalaxyStore", 400},
                                         {"Huawei", 500},
                                         {"Exe", 600},
                                         {"Free", 10000},
                                         {"Character", 20000},
                                         {"Standalone", 30000}});
}

// BraskBuildTarget has no namespace in its full name, unlike the other two, so code that looks
// types up by full name must use the bare word.
TEST(ProjectEnums, FullNamesFollowNamespaces) {
  EXPECT_EQ(Sys::TypeOf<BuildStage>()->FullName(), "BraskCoreLib.ProjSetting.BuildStage");
  EXPECT_EQ(Sys::TypeOf<BraskCoreLib::Platform>()->FullName(), "BraskCoreLib.Platform");
  EXPECT_EQ(Sys::TypeOf<BraskBuildTarget>()->FullName(), "BraskBuildTarget");
}

}  // namespace
