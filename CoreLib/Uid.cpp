#include "Uid.h"

#include <atomic>
#include <string>

#include "Sys/Exception.h"
#include "Sys/Text.h"

namespace KettaBattleLib {

namespace {

// Atomic so that Init on one thread and generation on another never race.
constinit std::atomic<uint8_t> _gameSvrIdx{0};
// Counts in unsigned arithmetic: the bits wrap exactly as the signed counter's,
// and its low 23 bits count on through the wrap (..., 8388607, 0, 1, ...). On a cache
// line of its own: every generator on every thread bumps it, and the values read beside
// it (the server index) would otherwise move between the cores with it.
struct alignas(64) SequenceCounter {
  std::atomic<uint32_t> value{0};
};
constinit SequenceCounter _seq;

constexpr uint32_t kLowBits = 0x7FFFFFu;

uint64_t Field(uint64_t id, int shift, uint64_t mask) { return (id >> shift) & mask; }

}  // namespace

void Uid::Init(uint8_t gameSvrIdx) { _gameSvrIdx.store(gameSvrIdx, std::memory_order_relaxed); }

void Uid::ResetSeq() { _seq.value.store(0, std::memory_order_relaxed); }

void Uid::SetSeqForTesting(int32_t value) { _seq.value.store(static_cast<uint32_t>(value), std::memory_order_relaxed); }

uint32_t Uid::NextSeq() { return (_seq.value.fetch_add(1, std::memory_order_relaxed) + 1u) & kLowBits; }

uint64_t Uid::StampBits(int year, int month, int day, int hour, int minute, int second) {
  return Assemble(static_cast<uint32_t>(year), static_cast<uint32_t>(month), static_cast<uint32_t>(day),
                  static_cast<uint32_t>(hour), static_cast<uint32_t>(minute), static_cast<uint32_t>(second), 0,
                  IDType::Unique, 0);
}

uint64_t Uid::StampedNow(uint8_t indexOrFlags, IDType type) {
  // The clock first, then the counter. The stamp's bits are kept per thread for the second.
  const uint64_t stamp = Sys::DateTime::NowPacked(&StampBits);
  return stamp | Assemble(0, 0, 0, 0, 0, 0, indexOrFlags, type, NextSeq());
}

uint64_t Uid::Stamped2018(uint8_t indexOrFlags, IDType type, uint32_t sequence) {
  return Assemble(2018, 1, 1, 0, 0, 0, indexOrFlags, type, sequence);
}

uint64_t Uid::testitem() { return genUnique(); }

uint64_t Uid::genUnique() { return StampedNow(_gameSvrIdx.load(std::memory_order_relaxed), IDType::Unique); }

uint64_t Uid::genPartyId(bool isPublic) {
  // The type field of a party says public (1) or private (0).
  return StampedNow(_gameSvrIdx.load(std::memory_order_relaxed), static_cast<IDType>(isPublic ? 1 : 0));
}

uint64_t Uid::genMon(EntityIdFlag flags) { return StampedNow(static_cast<uint8_t>(flags), IDType::Entity); }

uint64_t Uid::genSpawn(EntityIdFlag flags) {
  return Stamped2018(static_cast<uint8_t>(flags), IDType::Entity, NextSeq());
}

uint64_t Uid::genNpc(StringExtention::TextArg sid) {
  uint32_t hash = static_cast<uint32_t>(GetDeterministicHashCode(sid));
  return Stamped2018(static_cast<uint8_t>(EntityIdFlag::Npc), IDType::Entity, hash & kLowBits);
}

uint64_t Uid::genDynamicContentsId(ContentIdFlag flags) {
  return StampedNow(static_cast<uint8_t>(flags), IDType::Content);
}

bool Uid::IsPartyPublic(uint64_t partyId) { return Field(partyId, 23, 3) == 1; }

bool Uid::IsBoss(uint64_t uid) { return Field(uid, 25, 1) == 1 && Field(uid, 23, 3) != 0; }

bool Uid::IsAI(uint64_t uid) { return Field(uid, 26, 1) == 1 && Field(uid, 23, 3) != 0; }

int32_t Uid::GetMasked(uint64_t id, int32_t& maxBit, int32_t minBit) {
  auto low = static_cast<unsigned>(minBit) & 63u;
  auto high = (64u - static_cast<unsigned>(maxBit)) & 63u;
  uint64_t masked = id & (~uint64_t{0} << low) & (~uint64_t{0} >> high);
  maxBit = minBit;
  return static_cast<int32_t>(static_cast<uint32_t>(masked >> low));
}

Sys::DateTime Uid::GetTime(uint64_t uid) {
  auto year = static_cast<int>(Field(uid, 58, 63) | 1984u);
  return Sys::DateTime(year, static_cast<int>(Field(uid, 54, 15)), static_cast<int>(Field(uid, 49, 31)),
                       static_cast<int>(Field(uid, 44, 31)), static_cast<int>(Field(uid, 38, 63)),
                       static_cast<int>(Field(uid, 32, 63)), 0, Sys::DateTimeKind::Local);
}

int32_t Uid::GetDeterministicHashCode(StringExtention::TextArg str) {
  if (str.IsNull()) throw Sys::NullReferenceException();
  std::u16string units = Sys::ToUtf16(str.View());
  uint32_t a = 352654597u;
  uint32_t b = 352654597u;
  for (std::size_t i = 0; i < units.size(); i += 2) {
    a = (a * 33u) ^ units[i];
    if (i + 1 == units.size()) break;
    b = (b * 33u) ^ units[i + 1];
  }
  return static_cast<int32_t>(a + b * 1566083941u);
}

}  // namespace KettaBattleLib
