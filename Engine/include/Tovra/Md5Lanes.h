// Eight MD5 digests under way side by side on one core, for hashing many files at once:
// the processor's 8-wide integer vectors (AVX2) where it has them, else one lane after
// another. The digests are those of Tovra::Md5, byte for byte.
//
//   Tovra::Md5Lanes lanes;
//   lanes.Start(2);                              // lane 2 begins a digest
//   lanes.Update(data, 16);                      // 16 blocks of 64 bytes from data[i] for each lane i not null
//   Tovra::Md5::Digest d = lanes.Final(2, tail, n);  // lane 2's last n bytes, and its digest
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "Tovra/Md5.h"

namespace Tovra {

class Md5Lanes {
 public:
  static constexpr std::size_t kLanes = 8;
  static constexpr std::size_t kBlockSize = 64;

  // Every lane starts empty.
  Md5Lanes();

  // Lane `lane` (below kLanes) begins a new digest, dropping whatever it held.
  void Start(std::size_t lane);
  // Adds `blocks` whole blocks of kBlockSize bytes, read from data[i], to every lane i
  // whose pointer is not null; the other lanes are left as they are.
  void Update(const std::array<const std::uint8_t*, kLanes>& data, std::size_t blocks);
  // Adds the last `size` bytes (any number; data may be null when 0) to `lane` and
  // answers its digest. The lane must be started again before it is used again.
  Md5::Digest Final(std::size_t lane, const std::uint8_t* data, std::size_t size);

 private:
  // Word w of lane i at state_[w][i], as the vector code reads them.
  alignas(32) std::uint32_t state_[4][kLanes];
  std::uint64_t length_[kLanes];  // bytes added so far
};

}  // namespace Tovra
