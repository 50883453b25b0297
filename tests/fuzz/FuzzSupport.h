// Shared by the fuzz targets: each defines LLVMFuzzerTestOneInput, which libFuzzer drives
// (preset "fuzz") or ReplayMain.cpp feeds with the files of the target's corpus.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Tovra/Debug.h"

namespace fuzz {

// Drops the engine log, so warnings of refused inputs do not flood the output.
inline void Quiet() {
  static const bool quiet = [] {
    Tovra::Debug::SetSink([](Tovra::LogType, const std::string&) {});
    return true;
  }();
  (void)quiet;
}

inline std::vector<std::uint8_t> BytesOf(const std::uint8_t* data, std::size_t size) {
  return std::vector<std::uint8_t>(data, data + size);
}

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
