/*
 * Checks the 64-bit identifiers that pack a date and time, a server index or flags, a type and a
 * sequence number into fixed bit ranges. The tests build ids through the gen functions and read
 * them back with GetTime, the kind tests, GetMasked or plain masks. The server index and the
 * sequence counter are static state shared between tests, so the fixture resets both before and
 * after each one. Tests that compare a current-time stamp pin the clock first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ExpectRaises.h"
#include "Sys/DateTime.h"
#include "Uid.h"
#include "ZoneScope.h"

namespace {

using KettaBattleLib::Uid;
using Flag = Uid::EntityIdFlag;
using Content = Uid::ContentIdFlag;

// Pins the runtime's clock to a local wall-clock time.
struct LocalClock {
  // The clock is given the UTC form, so that an id stamped in local time reads back with the
  // digits passed in.
  explicit LocalClock(Sys::DateTime local) : clock(local.ToUniversalTime()), scope(clock) {}
  // Declared before scope, which is built from it; members are destroyed in reverse order, so the
  // scope ends while its clock still exists.
  Sys::ManualClock clock;
  Sys::ClockScope scope;
};

class UidTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Uid::Init(0);
    Uid::ResetSeq();
  }
  void TearDown() override {
    Uid::Init(0);
    Uid::ResetSeq();
  }
};

// The low 23 bits of an id, 2^23 - 1 = 8388607, which hold the sequence number or the name hash.
constexpr uint64_t kSequenceBits = 0x7FFFFF;

TEST_F(UidTest, TheNameHashIsFixedPerText) {
  EXPECT_EQ(Uid::GetDeterministicHashCode(""), 757602046);
  EXPECT_EQ(Uid::GetDeterministicHashCode("abc"), -320589142);
  // Over UTF-16 code units: a character outside the BMP counts as its two surrogates.
  EXPECT_EQ(Uid::GetDeterministicHashCode("😀"), 970947761);
  EXPECT_RAISES(Uid::GetDeterministicHashCode(nullptr), Sys::NullReferenceException,
                "Object reference not set to an instance of an object.");
}

TEST_F(UidTest, NpcIdentifiersComeFromTheNameAlone) {
  // The low 23 bits come from the name's hash: 757602046 is 0x2D2816FE, masked to 0x2816FE. The
  // type Entity sets bit 23 above it, which turns 0x28 into 0xA8.
  EXPECT_EQ(Uid::genNpc(""), 0x8842000080A816FEull);
  // A negative hash is masked the same way: -320589142 is 0xECE432AA as 32 bits and leaves
  // 0x6432AA.
  EXPECT_EQ(Uid::genNpc("abc"), 0x8842000080E432AAull);
  EXPECT_EQ(Uid::genNpc("😀") & kSequenceBits, 0x5F7CB1u);
  for (uint64_t id : {Uid::genNpc(""), Uid::genNpc("abc")}) {
    // The stamp is fixed, not read from the clock: the leading 0x8842 holds year 34 (2018 % 64),
    // month 1 and day 1.
    EXPECT_EQ(Uid::GetTime(id), Sys::DateTime(2018, 1, 1));
    EXPECT_EQ(Uid::GetTime(id).Kind(), Sys::DateTimeKind::Local);
    EXPECT_FALSE(Uid::IsBoss(id));
    EXPECT_FALSE(Uid::IsAI(id));
  }
  EXPECT_RAISES(Uid::genNpc(nullptr), Sys::NullReferenceException,
                "Object reference not set to an instance of an object.");
}

TEST_F(UidTest, StaticContentIdentifiersCarryOnlyTheirFlags) {
  // The flag is shifted to bit 25 and bit 24 marks the content type: BattleState gives 0x2000000 +
  // 0x1000000, CastleState 0x4000000 + 0x1000000.
  EXPECT_EQ(Uid::genStaticContentsId(Content::BattleState), 0x3000000u);
  EXPECT_EQ(Uid::genStaticContentsId(Content::CastleState), 0x5000000u);
  EXPECT_EQ(Uid::genStaticContentsId(Content::GuildPvP), 0x9000000u);
  EXPECT_EQ(Uid::genStaticContentsId(Content::Fieldguide), 0x11000000u);
  EXPECT_EQ(Uid::genStaticContentsId(Content::ShowDownSingle), 0x21000000u);
  EXPECT_EQ(Uid::ContentsIds::CastleState, 0x5000000u);
  EXPECT_EQ(Uid::ContentsIds::GuildPvP, 0x9000000u);
  EXPECT_EQ(Uid::ContentsIds::FieldguideState, 0x11000000u);
  EXPECT_EQ(Uid::ContentsIds::ShowDownSingle, 0x21000000u);
  // No stamp is stored, so month and day decode as 0, which a DateTime cannot hold.
  EXPECT_RAISES(Uid::GetTime(Uid::ContentsIds::CastleState), Sys::ArgumentException,
                "Year, Month, and Day parameters describe an un-representable DateTime.");
}

TEST_F(UidTest, KindTestsReadBitsOnly) {
  Uid::Init(1);
  uint64_t unique = Uid::genUnique();
  EXPECT_NE(unique & (1ull << 25), 0u);  // the server index sits where Boss does
  EXPECT_FALSE(Uid::IsBoss(unique));     // but the type is Unique
  EXPECT_TRUE(Uid::IsBoss(Uid::genMon(Flag::Boss)));
  EXPECT_TRUE(Uid::IsAI(Uid::genMon(Flag::Boss | Flag::AI)));
  EXPECT_FALSE(Uid::IsAI(Uid::genMon(Flag::Boss)));
  uint64_t battle = Uid::genDynamicContentsId(Content::BattleState);
  // BattleState's flag is bit 25 as well, and this id is not of type Unique, so it reads as a
  // boss.
  EXPECT_TRUE(Uid::IsBoss(battle));
  EXPECT_FALSE(Uid::IsAI(battle));
  EXPECT_TRUE(Uid::IsPartyPublic(Uid::genPartyId(true)));
  EXPECT_FALSE(Uid::IsPartyPublic(Uid::genPartyId(false)));
  EXPECT_NE(Uid::testitem(), Uid::testitem());
}

TEST_F(UidTest, FieldsWalkFromTheTopWithTheMaskCursor) {
  LocalClock at(Sys::DateTime(2030, 5, 6, 7, 8, 9, 0, Sys::DateTimeKind::Local));
  Uid::Init(3);
  uint64_t id = Uid::genPartyId(true);
  int32_t cursor = 64;
  std::vector<int32_t> fields;
  // Each call returns the bits from minBit up to the cursor and then lowers the cursor to minBit,
  // so fields must be read from the top down. The first call takes bits 58 to 63, the year modulo
  // 64: 2030 gives 46.
  for (int32_t minBit : {58, 54, 49, 44, 38, 32, 25, 23, 0}) fields.push_back(Uid::GetMasked(id, cursor, minBit));
  // After the seconds come the server index 3, the two type bits and the first sequence number.
  EXPECT_EQ(fields, (std::vector<int32_t>{2030 % 64, 5, 6, 7, 8, 9, 3, 1, 1}));
  EXPECT_EQ(cursor, 0);
  EXPECT_EQ(Uid::GetTime(id), Sys::DateTime(2030, 5, 6, 7, 8, 9));
  cursor = 64;
  EXPECT_EQ(Uid::GetMasked(0xFFFFFFFFFFFFFFFFull, cursor, 32), -1);  // truncated to 32 bits
  cursor = 0;  // 64 - 0 is taken modulo 64: nothing is masked off the top
  EXPECT_EQ(Uid::GetMasked(0x8000000000000000ull, cursor, 63), 1);
}

TEST_F(UidTest, YearsWrapAfter2047AndSpawnsKeepTheirFixedStamp) {
  {
    LocalClock at(Sys::DateTime(2047, 12, 31, 23, 59, 59, 0, Sys::DateTimeKind::Local));
    // 2047 % 64 is 63, the largest six-bit year, and decodes as 1984 + 63.
    EXPECT_EQ(Uid::GetTime(Uid::genUnique()), Sys::DateTime(2047, 12, 31, 23, 59, 59));
  }
  LocalClock at(Sys::DateTime(2048, 2, 29, 1, 2, 3, 0, Sys::DateTimeKind::Local));
  // 2048 % 64 is 0 and decodes as 1984. Both are leap years, so 29 February survives the wrap.
  EXPECT_EQ(Uid::GetTime(Uid::genMon(Flag::AI)), Sys::DateTime(1984, 2, 29, 1, 2, 3));
  EXPECT_EQ(Uid::GetTime(Uid::genSpawn(Flag::AI)), Sys::DateTime(2018, 1, 1));
}

// Kept as the identifiers are defined: a server index of 128 reaches into the seconds.
TEST_F(UidTest, AServerIndexFrom128SpillsIntoTheSeconds) {
  LocalClock at(Sys::DateTime(2030, 1, 2, 3, 4, 10, 0, Sys::DateTimeKind::Local));
  Uid::Init(128);
  // 128 shifted left by 25 sets bit 32, the lowest bit of the seconds. It is clear in 10, so the
  // field reads 11.
  EXPECT_EQ(Uid::GetTime(Uid::genUnique()).Second(), 11);
}

// The stamp's bits are kept per thread for the second, and only those: each
// identifier is stamped with the local time of its own clock read, and carries its
// own flags and type.
TEST_F(UidTest, StampsFollowTheClockAcrossSecondsDaysAndZones) {
  ZoneScope zone("UTC0");
  Sys::ManualClock clock(Sys::DateTime(2030, 12, 31, 23, 59, 59, 500, Sys::DateTimeKind::Utc));
  Sys::ClockScope scope(clock);
  Uid::Init(5);
  EXPECT_EQ(Uid::GetTime(Uid::genUnique()), Sys::DateTime(2030, 12, 31, 23, 59, 59));
  const uint64_t boss = Uid::genMon(Flag::Boss | Flag::AI);
  EXPECT_EQ(boss >> 23 & 0x1FF, (3u << 2) | 1u);  // flags Boss and AI, type Entity
  // Starting from .500, this stops one tick short of the next second.
  clock.Advance(Sys::TimeSpan(Sys::TimeSpan::TicksPerSecond / 2 - 1));
  const uint64_t last = Uid::genUnique();
  EXPECT_EQ(Uid::GetTime(last), Sys::DateTime(2030, 12, 31, 23, 59, 59));
  EXPECT_EQ(last >> 23 & 0x1FF, 5u << 2);  // the server index, type Unique
  clock.Advance(Sys::TimeSpan(1));
  EXPECT_EQ(Uid::GetTime(Uid::genUnique()), Sys::DateTime(2031, 1, 1, 0, 0, 0));
  // Only the zone changes here, not the clock. A stamp reused because the UTC second is the same
  // would still read 0:00 instead of 9:00.
  zone.Set("KST-9");
  EXPECT_EQ(Uid::GetTime(Uid::genPartyId(true)), Sys::DateTime(2031, 1, 1, 9, 0, 0));
  EXPECT_EQ(Uid::GetTime(Uid::genDynamicContentsId(Content::GuildPvP)), Sys::DateTime(2031, 1, 1, 9, 0, 0));
}

TEST_F(UidTest, SequenceNumbersStartAtOneAndWrapInTwentyThreeBits) {
  EXPECT_EQ(Uid::genUnique() & kSequenceBits, 1u);
  // Different kinds of id draw from the same counter.
  EXPECT_EQ(Uid::genSpawn(Flag::PC) & kSequenceBits, 2u);
  // The next number is one above the value set. 8388607 fills all 23 bits; 8388608 has only bit 23
  // set, which the mask drops.
  Uid::SetSeqForTesting(8388606);
  EXPECT_EQ(Uid::genUnique() & kSequenceBits, 8388607u);
  EXPECT_EQ(Uid::genUnique() & kSequenceBits, 0u);  // the 2^23-th after a reset
  // Through the counter's wrap from 2147483647 to -2147483648 the field counts on.
  Uid::SetSeqForTesting(2147483646);
  std::vector<uint64_t> fields;
  for (int i = 0; i < 3; ++i) fields.push_back(Uid::genMon(Flag::Shop) & kSequenceBits);
  // 2147483647 has its low 23 bits all set, -2147483648 has none of them and -2147483647 just the
  // lowest.
  EXPECT_EQ(fields, (std::vector<uint64_t>{8388607, 0, 1}));
  Uid::ResetSeq();
  EXPECT_EQ(Uid::genDynamicContentsId(Content::GuildPvP) & kSequenceBits, 1u);
}

}  // namespace
