#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../Logger/LoggerTestSupport.h"
#include "CaseName.h"
#include "EnumFixtures.h"
#include "EnumUtil.h"
#include "ExpectRaises.h"
#include "Sys/Culture.h"

// Enumerations whose tables only one test builds (the tables are made once per process).
namespace OwnTables {
enum class Reentrant { Gamma = 1, GAMMA = 2 };
enum class Raising { Delta = 1, DELTA = 2 };
}  // namespace OwnTables
SYS_ENUM(OwnTables::Reentrant, Gamma, GAMMA)
SYS_ENUM(OwnTables::Raising, Delta, DELTA)

namespace {

using namespace EnumFixtures;
using KettaBattleLib::EnumUtil;

class EnumUtilTest : public ::testing::Test {
 protected:
  void SetUp() override { Logger::Init(std::nullopt, std::vector<Logger::OutputPtr>{output}); }
  void TearDown() override { Logger::Init(std::nullopt, std::vector<Logger::OutputPtr>{}); }
  std::vector<std::string> Lines() const {
    std::vector<std::string> texts;
    for (const auto& line : output->lines) {
      EXPECT_EQ(line.level, 2);
      EXPECT_EQ(line.sessionIdx, 0u);
      texts.push_back(line.str);
    }
    return texts;
  }
  std::shared_ptr<RecordingOutput> output = std::make_shared<RecordingOutput>(-1);
};

TEST_F(EnumUtilTest, GetValuesListsEveryMemberInUnsignedOrder) {
  EXPECT_EQ(EnumUtil<Aliased>::GetValues(),
            (std::vector<Aliased>{Aliased::Zero, Aliased::One, Aliased::Uno, Aliased::Minus}));
  // Does not need the tables, so it works for any width.
  EXPECT_EQ(EnumUtil<Wide>::GetValues(), (std::vector<Wide>{Wide::Small, Wide::Huge}));
}

TEST_F(EnumUtilTest, UpToAHundredNamesTheGeneralParseRuns) {
  EXPECT_EQ(EnumUtil<Hundred>::Parse("5"), Hundred::A5);
  EXPECT_EQ(EnumUtil<Hundred>::Parse(" 250 "), static_cast<Hundred>(250));  // no membership test
  EXPECT_EQ(EnumUtil<Hundred>::Parse("b3"), Hundred::B3);
  EXPECT_EQ(EnumUtil<Hundred>::Parse("A1, A2"), Hundred::A3);  // names OR-ed
  EXPECT_RAISES(EnumUtil<Hundred>::Parse("b3", false), Sys::ArgumentException, "Requested value 'b3' was not found.");
  EXPECT_RAISES(EnumUtil<Hundred>::Parse("Nope"), Sys::ArgumentException, "Requested value 'Nope' was not found.");
  EXPECT_RAISES(EnumUtil<Hundred>::Parse(" "), Sys::ArgumentException,
                "Must specify valid information for parsing in the string.", "value");
  EXPECT_RAISES(EnumUtil<Hundred>::Parse(nullptr), Sys::ArgumentNullException, "Value cannot be null.", "value");
  EXPECT_RAISES(EnumUtil<Hundred>::Parse("99999999999"), Sys::OverflowException,
                "Value was either too large or too small for an Int32.");
  Hundred val = Hundred::J9;
  EXPECT_FALSE(EnumUtil<Hundred>::TryParse("Nope", true, val));
  EXPECT_EQ(val, Hundred::A0);
  EXPECT_FALSE(EnumUtil<Hundred>::TryParse(nullptr, true, val));
  EXPECT_TRUE(EnumUtil<Hundred>::TryParse("j9", true, val));
  EXPECT_EQ(val, Hundred::J9);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(EnumUtilTest, TheSwitchCountsDistinctLowerCaseNames) {
  // 101 declared members, but "a0" and "A0" are one lower-case name.
  EXPECT_EQ(EnumUtil<HundredAndAlias>::Parse("5"), HundredAndAlias::A5);
  HundredAndAlias val{};
  EXPECT_TRUE(EnumUtil<HundredAndAlias>::TryParse("a0", false, val));
  EXPECT_FALSE(EnumUtil<HundredAndAlias>::TryParse("a1", false, val));
  EXPECT_TRUE(Lines().empty());
}

TEST_F(EnumUtilTest, FromAHundredAndOneNamesTheNameTableAnswers) {
  EXPECT_EQ(EnumUtil<HundredAndOne>::Parse("NAME", false), HundredAndOne::Name);  // case never matters here
  EXPECT_EQ(EnumUtil<HundredAndOne>::Parse("c7"), HundredAndOne::C7);
  // Numbers and unknown names give the zero value and an error line.
  EXPECT_EQ(EnumUtil<HundredAndOne>::Parse("5"), HundredAndOne::A0);
  EXPECT_EQ(EnumUtil<HundredAndOne>::Parse("Nope"), HundredAndOne::A0);
  HundredAndOne val = HundredAndOne::Name;
  EXPECT_TRUE(EnumUtil<HundredAndOne>::TryParse("nAmE", false, val));
  EXPECT_EQ(val, HundredAndOne::Name);
  EXPECT_FALSE(EnumUtil<HundredAndOne>::TryParse("Nope", true, val));
  EXPECT_EQ(val, HundredAndOne::A0);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Parse failed HundredAndOne 5", "Parse failed HundredAndOne Nope",
                                               "TryParse failed Nope"}));
  EXPECT_RAISES(EnumUtil<HundredAndOne>::Parse(nullptr), Sys::NullReferenceException,
                "Object reference not set to an instance of an object.");
  EXPECT_RAISES(EnumUtil<HundredAndOne>::TryParse(nullptr, true, val), Sys::NullReferenceException,
                "Object reference not set to an instance of an object.");
}

TEST_F(EnumUtilTest, ConvertAndIsValidReadTheNumberTable) {
  EXPECT_EQ(EnumUtil<Aliased>::Convert(-1), Aliased::Minus);
  EXPECT_EQ(EnumUtil<Aliased>::Convert(7), static_cast<Aliased>(7));
  EXPECT_TRUE(EnumUtil<Aliased>::IsValid(1));
  EXPECT_TRUE(EnumUtil<Aliased>::IsValid(-1));
  EXPECT_FALSE(EnumUtil<Aliased>::IsValid(7));
  EXPECT_TRUE(Lines().empty());  // aliases with one number are no collision
}

TEST_F(EnumUtilTest, ACaseCollisionLogsOnceAndLosesTheLargerNumber) {
  EXPECT_FALSE(EnumUtil<Collide>::IsValid(2));
  EXPECT_EQ(EnumUtil<Collide>::Convert(2), Collide::ALPHA);
  EXPECT_TRUE(EnumUtil<Collide>::IsValid(1));
  EXPECT_EQ(EnumUtil<Collide>::Parse("ALPHA"), Collide::Alpha);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"EnsureStringTbl error alpha ALPHA Alpha"}));
}

TEST_F(EnumUtilTest, EveryCallRaisesForAnEnumThatIsNotInt32) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_RAISES(EnumUtil<Wide>::Convert(1), Sys::InvalidCastException, "Specified cast is not valid.");
    EXPECT_RAISES(EnumUtil<Narrow>::IsValid(1), Sys::InvalidCastException, "Specified cast is not valid.");
    EXPECT_RAISES(EnumUtil<Unsigned32>::Parse("Top"), Sys::InvalidCastException, "Specified cast is not valid.");
    Wide val{};
    EXPECT_RAISES(EnumUtil<Wide>::TryParse("Small", true, val), Sys::InvalidCastException,
                  "Specified cast is not valid.");
  }
}

// The build writes its error line while this thread builds; an output that uses
// the same enumeration then sees the finished tables instead of waiting for ever.
TEST_F(EnumUtilTest, AnOutputMayUseTheEnumWhileItsTableIsBuilt) {
  std::vector<bool> seen;
  output->onPrint = [&] {
    seen.push_back(EnumUtil<OwnTables::Reentrant>::IsValid(1));
    seen.push_back(EnumUtil<OwnTables::Reentrant>::IsValid(2));
  };
  EXPECT_EQ(EnumUtil<OwnTables::Reentrant>::Convert(1), OwnTables::Reentrant::Gamma);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"EnsureStringTbl error gamma GAMMA Gamma"}));
}

TEST_F(EnumUtilTest, ABuildWhoseLogRaisesBuildsAgainNextTime) {
  bool raise = true;
  output->onPrint = [&] {
    if (raise) throw Sys::InvalidOperationException("output down");
  };
  EXPECT_RAISES(EnumUtil<OwnTables::Raising>::Convert(1), Sys::InvalidOperationException, "output down");
  raise = false;
  EXPECT_FALSE(EnumUtil<OwnTables::Raising>::IsValid(2));
  EXPECT_TRUE(EnumUtil<OwnTables::Raising>::IsValid(1));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"EnsureStringTbl error delta DELTA Delta",
                                               "EnsureStringTbl error delta DELTA Delta"}));
}

struct LowerCase {
  const char* culture;
  const char* name;
  const char* lower;
};

// "tr-TR ITEM"; the invariant culture shows as "invariant".
void PrintTo(const LowerCase& c, std::ostream* os) { *os << (*c.culture ? c.culture : "invariant") << ' ' << c.name; }

class LowerCaseNameTest : public ::testing::TestWithParam<LowerCase> {};

// The lookup's fast path for ASCII must agree with the culture's own mapping and hash.
TEST_P(LowerCaseNameTest, FollowsTheCurrentCulture) {
  Sys::CultureScope scope(GetParam().culture);
  std::string expected = Sys::CultureInfo::CurrentCulture().ToLower(GetParam().name);
  EXPECT_EQ(expected, GetParam().lower);
  char small[4];
  char large[64];
  std::string spill;
  for (std::span<char> buffer : {std::span<char>(small), std::span<char>(large)}) {  // the small one spills over
    KettaBattleLib::detail::NameKey key = KettaBattleLib::detail::LowerCaseName(GetParam().name, buffer, spill);
    EXPECT_EQ(key.text, expected);
    EXPECT_EQ(key.hash, KettaBattleLib::detail::NameHash(expected));  // the same on every path
  }
}

INSTANTIATE_TEST_SUITE_P(Cultures, LowerCaseNameTest,
                         ::testing::Values(LowerCase{"", "ItemBox", "itembox"}, LowerCase{"en-US", "HP_Max", "hp_max"},
                                           LowerCase{"tr-TR", "ITEM", "ıtem"}, LowerCase{"tr-TR", "Box", "box"},
                                           LowerCase{"de-DE", "ÄRGER", "ärger"}, LowerCase{"", "İx", "İx"},
                                           LowerCase{"en-US", "İx", "ix"}, LowerCase{"fr-FR", "", ""}),
                         ketta::test::CaseName());

}  // namespace
