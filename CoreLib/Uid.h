// The 64-bit identifiers of the battle code: each packs a time stamp, a server
// index or kind flags, an identifier type and a 23-bit sequence number.
//
//   KettaBattleLib::Uid::Init(3);
//   uint64_t id = KettaBattleLib::Uid::genMon(Uid::EntityIdFlag::Boss | Uid::EntityIdFlag::AI);
//   KettaBattleLib::Uid::IsBoss(id);                  // true
//   KettaBattleLib::Uid::GetTime(id);                 // local time of its making, to the second
//
// Layout (bit 0 least significant): 58-63 year mod 64, 54-57 month, 49-53 day,
// 44-48 hour, 38-43 minute, 32-37 second, 25-31 server index or flags, 23-24
// identifier type, 0-22 sequence (for NPCs a hash of the name). The year decodes
// as 1984 + field, so 1984..2047 come back unchanged and 2048 reads as 1984.
// "Now" is Sys::DateTime::Now() (local time of the runtime's clock), read once
// per identifier (through Sys::DateTime::NowPacked, which keeps the stamp's bits
// per thread for the second).
//
// Threads: any thread may generate identifiers; the sequence counter advances
// atomically, so concurrent callers never share a number within one 2^23 cycle.
// Init and ResetSeq are meant for start-up, before other threads generate.
#pragma once

#include <cstdint>

#include "StringExtention.h"
#include "Sys/DateTime.h"

namespace KettaBattleLib {

class Uid {
 public:
  enum class EntityIdFlag : uint8_t {
    PC = 0,
    Boss = 1,
    AI = 2,
    BossMark = 4,
    Etc = 8,
    Shop = 16,
    TempObject = 32,
    Npc = 64
  };
  enum class ContentIdFlag : uint8_t {
    BattleState = 1,
    CastleState = 2,
    GuildPvP = 4,
    Fieldguide = 8,
    ShowDownSingle = 16
  };
  enum class IDType : uint8_t { Unique = 0, Entity = 1, Content = 2 };

  friend constexpr EntityIdFlag operator|(EntityIdFlag a, EntityIdFlag b) {
    return static_cast<EntityIdFlag>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
  }
  friend constexpr ContentIdFlag operator|(ContentIdFlag a, ContentIdFlag b) {
    return static_cast<ContentIdFlag>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
  }

  class ContentsIds;

  // Team values for the game code; nothing here reads them.
  static inline uint64_t _npcalliesTeamFlag = 0;
  static inline uint64_t _monstersTeamFlag = 1;
  // Reserved identifiers for the game code; no generator makes them.
  static inline uint64_t CHAOSTEST = 100000000000000ull;
  static inline uint64_t TESTPLAYERID = 100000000000001ull;
  static inline uint64_t TEMPLICENSE = 100000000000002ull;

  Uid() = delete;

  // This server's index, placed in the identifiers of genUnique and genPartyId.
  static void Init(uint8_t gameSvrIdx);
  // The next identifier after this carries the sequence number 1.
  static void ResetSeq();

  // genUnique(): every read makes a new identifier.
  static uint64_t testitem();

  // The generators. Each takes the next sequence number (the counter's new value,
  // its low 23 bits) unless said otherwise. Kept as pinned: the server index or the
  // flags go in as a whole byte at bit 25, so a value of 128 or more also sets bit
  // 32, the lowest bit of the seconds.
  // Stamp now, the server index, type Unique.
  static uint64_t genUnique();
  // Stamp now, the server index, type 1 when `isPublic` else 0.
  static uint64_t genPartyId(bool isPublic);
  // Stamp now, `flags`, type Entity.
  static uint64_t genMon(EntityIdFlag flags);
  // Kept as pinned: a fixed stamp, 2018-01-01 00:00:00, whatever the time; `flags`, type Entity.
  static uint64_t genSpawn(EntityIdFlag flags);
  // Stamp 2018-01-01 00:00:00, flag Npc, type Entity, the low 23 bits of
  // GetDeterministicHashCode(sid) in place of a sequence number, so one name always
  // gives one identifier. Raises NullReferenceException for a null `sid`.
  static uint64_t genNpc(StringExtention::TextArg sid);
  // Stamp now, `flags`, type Content.
  static uint64_t genDynamicContentsId(ContentIdFlag flags);
  // No stamp (every date field 0), `flags`, type Content, sequence 0.
  static constexpr uint64_t genStaticContentsId(ContentIdFlag flags) {
    return Assemble(0, 0, 0, 0, 0, 0, static_cast<uint8_t>(flags), IDType::Content, 0);
  }

  // Whether the identifier-type field is 1.
  static bool IsPartyPublic(uint64_t partyId);
  // Bit 25 (Boss) set and a type other than Unique. Reads bits only: a content
  // identifier with BattleState answers true.
  static bool IsBoss(uint64_t uid);
  // Bit 26 (AI) set and a type other than Unique.
  static bool IsAI(uint64_t uid);

  // The bits from `minBit` up to but not including `maxBit`, moved down to bit 0 and
  // truncated to 32 bits; then `maxBit` becomes `minBit`, so calls with a falling
  // `minBit` walk the fields from the top (start with maxBit 64). Shift counts are
  // taken modulo 64.
  static int32_t GetMasked(uint64_t id, int32_t& maxBit, int32_t minBit);

  // The identifier's time stamp as local time. Raises ArgumentException when the
  // fields form no valid date and time (any genStaticContentsId identifier).
  static Sys::DateTime GetTime(uint64_t uid);

  // A hash of the text's UTF-16 code units that is the same in every run and on
  // every device. Raises NullReferenceException for a null text.
  static int32_t GetDeterministicHashCode(StringExtention::TextArg str);

  // For tests: sets the sequence counter (the next identifier carries value + 1),
  // so the counter's wrap past 2147483647 can be reached.
  static void SetSeqForTesting(int32_t value);

 private:
  static constexpr int32_t seqMax = 8388608;

  static constexpr uint64_t Assemble(uint32_t year, uint32_t month, uint32_t day, uint32_t hour, uint32_t minute,
                                     uint32_t second, uint8_t indexOrFlags, IDType type, uint32_t sequence) {
    return (uint64_t{year % 64u} << 58) | (uint64_t{month} << 54) | (uint64_t{day} << 49) | (uint64_t{hour} << 44) |
           (uint64_t{minute} << 38) | (uint64_t{second} << 32) | (uint64_t{indexOrFlags} << 25) |
           (uint64_t{static_cast<uint8_t>(type)} << 23) | (sequence % static_cast<uint32_t>(seqMax));
  }
  // Hidden: called only inside the library, so the generators reach them without the
  // library's call table.
  [[gnu::visibility("hidden")]] static uint64_t StampedNow(uint8_t indexOrFlags, IDType type);
  // The date and time fields of a stamp, every other field 0.
  [[gnu::visibility("hidden")]] static uint64_t StampBits(int year, int month, int day, int hour, int minute,
                                                          int second);
  static uint64_t Stamped2018(uint8_t indexOrFlags, IDType type, uint32_t sequence);
  [[gnu::visibility("hidden")]] static uint32_t NextSeq();
};

// The static content identifiers, one per content flag.
class Uid::ContentsIds {
 public:
  ContentsIds() = default;
  static inline uint64_t CastleState = genStaticContentsId(ContentIdFlag::CastleState);
  static inline uint64_t GuildPvP = genStaticContentsId(ContentIdFlag::GuildPvP);
  static inline uint64_t FieldguideState = genStaticContentsId(ContentIdFlag::Fieldguide);
  static inline uint64_t ShowDownSingle = genStaticContentsId(ContentIdFlag::ShowDownSingle);
};

}  // namespace KettaBattleLib
