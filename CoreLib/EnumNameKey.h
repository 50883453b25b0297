// The lookup keys of EnumUtil's name table: a member name lower-cased by the
// current culture's rules, with a hash taken over the lower-cased text.
//
//   char buffer[kNameBufferSize];
//   std::string spill;
//   NameKey key = LowerCaseName("FireBall", buffer, spill);   // "fireball"
//
// ASCII text lower-cases eight bytes at a time (every culture maps A-Z to a-z
// except for 'I', which the Turkish rules map to a dotless i), hashing the
// words as they are stored; any other text goes through the culture.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace KettaBattleLib::detail {

static_assert(std::endian::native == std::endian::little, "words are packed little-endian");

struct NameKey {
  std::string_view text;
  uint64_t hash;
};

// Room for the lower-cased text of most names without touching the heap.
inline constexpr std::size_t kNameBufferSize = 64;

// The up to eight bytes at `p` as one little-endian word, zero-padded.
inline uint64_t LoadWord(const char* p, std::size_t available) {
  uint64_t word = 0;
  if (available >= 8) {
    std::memcpy(&word, p, 8);
  } else {
    for (std::size_t j = 0; j < available; ++j) word |= uint64_t{static_cast<unsigned char>(p[j])} << (8 * j);
  }
  return word;
}

inline uint64_t MixWord(uint64_t hash, uint64_t word) { return (std::rotl(hash, 23) ^ word) * 0x9E3779B97F4A7C15ull; }

inline uint64_t FinishHash(uint64_t hash, std::size_t length) {
  hash ^= length;
  hash ^= hash >> 32;
  hash *= 0xD6E8FEB86659FD93ull;
  return hash ^ (hash >> 32);
}

// The hash of a lower-cased name, as LowerCaseName computes it.
inline uint64_t NameHash(std::string_view lower) {
  uint64_t hash = 0;
  for (std::size_t i = 0; i < lower.size(); i += 8) hash = MixWord(hash, LoadWord(lower.data() + i, lower.size() - i));
  return FinishHash(hash, lower.size());
}

// Whether the current culture lower-cases 'I' to 'i' (not so with Turkish rules).
bool CapitalIStaysPlain();
// `name` lower-cased by the current culture, held in `spill`.
NameKey LowerCaseNameByCulture(std::string_view name, std::string& spill);

// `name` lower-cased by the current culture's rules, written into `buffer` when
// it fits with its length rounded up to 8 (the key's text then views `buffer`),
// else into `spill`.
inline NameKey LowerCaseName(std::string_view name, std::span<char> buffer, std::string& spill) {
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  constexpr uint64_t kHighBits = kOnes * 0x80;
  const std::size_t n = name.size();
  const std::size_t padded = (n + 7) & ~std::size_t{7};
  char* out = buffer.data();
  if (padded > buffer.size()) {
    spill.resize(padded);
    out = spill.data();
  }
  uint64_t nonAscii = 0;
  uint64_t capitalI = 0;
  uint64_t hash = 0;
  for (std::size_t i = 0; i < n; i += 8) {
    uint64_t word = LoadWord(name.data() + i, n - i);
    nonAscii |= word & kHighBits;
    uint64_t notI = word ^ (kOnes * 'I');
    capitalI |= (notI - kOnes) & ~notI & kHighBits;  // nonzero when some byte is 'I'
    // For ASCII bytes: the high bit of each byte that lies in 'A'..'Z'.
    uint64_t upper = ((word + kOnes * (0x80 - 'A')) ^ (word + kOnes * (0x7F - 'Z'))) & kHighBits;
    word ^= upper >> 2;  // 0x80 >> 2 is the case bit 0x20
    std::memcpy(out + i, &word, 8);
    hash = MixWord(hash, word);
  }
  if (nonAscii == 0 && (capitalI == 0 || CapitalIStaysPlain())) return {{out, n}, FinishHash(hash, n)};
  return LowerCaseNameByCulture(name, spill);
}

}  // namespace KettaBattleLib::detail
