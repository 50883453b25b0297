// A fast hash of short texts (names), taken eight bytes at a time, for the
// name tables of enum parsing. Not stable across versions; never store it.
//
//   uint64_t h = Sys::WordHash("FireBall");
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace Sys {

static_assert(std::endian::native == std::endian::little, "words are packed little-endian");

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

// One word into the hash, in text order.
inline uint64_t MixWord(uint64_t hash, uint64_t word) { return (std::rotl(hash, 23) ^ word) * 0x9E3779B97F4A7C15ull; }

// The hash after the last word of a text of `length` bytes.
inline uint64_t FinishHash(uint64_t hash, std::size_t length) {
  hash ^= length;
  hash ^= hash >> 32;
  hash *= 0xD6E8FEB86659FD93ull;
  return hash ^ (hash >> 32);
}

inline uint64_t WordHash(std::string_view text) {
  uint64_t hash = 0;
  for (std::size_t i = 0; i < text.size(); i += 8) hash = MixWord(hash, LoadWord(text.data() + i, text.size() - i));
  return FinishHash(hash, text.size());
}

}  // namespace Sys
