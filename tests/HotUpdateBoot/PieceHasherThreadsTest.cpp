// A download's digest worked out on a thread of its own: whatever the pieces' sizes
// (one byte, across the ring's end, larger than the ring), it is the digest of the bytes
// given, and a file dropped before its end leaves nothing to the next one.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <thread>
#include <vector>

#include "PieceHasher.h"
#include "Tovra/Md5.h"

namespace {

std::vector<std::uint8_t> Bytes(std::size_t size, unsigned seed) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>((i * 131 + seed) >> 3);
  return bytes;
}

// The digest of `bytes` given to `hasher` in pieces of `step` bytes.
std::optional<Tovra::Md5::Digest> InPieces(PieceHasher& hasher, const std::vector<std::uint8_t>& bytes,
                                           std::size_t step) {
  hasher.Begin();
  for (std::size_t at = 0; at < bytes.size(); at += step)
    EXPECT_TRUE(hasher.Add(bytes.data() + at, std::min(step, bytes.size() - at)));
  return hasher.Finish();
}

TEST(PieceHasher, DigestIsThatOfTheBytesWhateverThePieces) {
  constexpr std::size_t kRing = PieceHasher::kRingBytes;
  PieceHasher hasher;
  // One hasher for every file, as the download uses it: each file starts the ring anew.
  const std::size_t sizes[] = {0, 1, 16384, kRing - 1, kRing, kRing + 1, 3 * kRing + 12345};
  const std::size_t steps[] = {1, 7, 16384, kRing / 2 + 3, 2 * kRing + 5};
  unsigned seed = 0;
  for (std::size_t size : sizes)
    for (std::size_t step : steps) {
      if (size > 70000 && step < 100) continue;  // byte by byte is slow, and the small sizes show it
      const auto bytes = Bytes(size, ++seed);
      EXPECT_EQ(InPieces(hasher, bytes, step), Tovra::Md5::ComputeHash(bytes)) << size << " in " << step;
    }
}

// Pieces that come while the hasher sleeps, between files and inside one, each wake it:
// a lost wake would leave Finish waiting for ever.
TEST(PieceHasher, PiecesAfterAPauseWakeTheHasher) {
  PieceHasher hasher;
  for (unsigned file = 0; file < 20; ++file) {
    const auto bytes = Bytes(4 * 16384, file);
    hasher.Begin();
    for (std::size_t at = 0; at < bytes.size(); at += 16384) {
      if (file % 2 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
      ASSERT_TRUE(hasher.Add(bytes.data() + at, 16384));
    }
    EXPECT_EQ(hasher.Finish(), Tovra::Md5::ComputeHash(bytes)) << file;
    std::this_thread::sleep_for(std::chrono::microseconds(300 * (file % 3)));
  }
}

TEST(PieceHasher, AFileDroppedBeforeItsEndLeavesNothingToTheNext) {
  PieceHasher hasher;
  const auto dropped = Bytes(2 * PieceHasher::kRingBytes, 1);
  hasher.Begin();
  ASSERT_TRUE(hasher.Add(dropped.data(), dropped.size()));
  const auto next = Bytes(100000, 2);
  EXPECT_EQ(InPieces(hasher, next, 16384), Tovra::Md5::ComputeHash(next));
}

}  // namespace
