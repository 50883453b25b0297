// Shared by the fuzz targets: each defines LLVMFuzzerTestOneInput, which libFuzzer drives
// (preset "fuzz") or ReplayMain.cpp feeds with the files of the target's corpus.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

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

// The JSON targets' readers, each the whole body of its own target; json_shapes compiles
// their sources with KETTA_FUZZ_READERS_ONLY and feeds every one of them.
namespace fuzz::json {
void BootConfig(const std::uint8_t* data, std::size_t size);
void BuildCodeJson(const std::uint8_t* data, std::size_t size);
void SplashManifest(const std::uint8_t* data, std::size_t size);
void SceneDescription(const std::uint8_t* data, std::size_t size);
void SdkSeed(const std::uint8_t* data, std::size_t size);  // an asset bundle file, header line included
void DeploymentConfig(const std::uint8_t* data, std::size_t size);
void PlayerPrefs(const std::uint8_t* data, std::size_t size);
}  // namespace fuzz::json

// The entry point of a target whose whole body is `reader`.
#ifdef KETTA_FUZZ_READERS_ONLY
#define KETTA_FUZZ_ENTRY(reader)
#else
#define KETTA_FUZZ_ENTRY(reader)                                                      \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
    reader(data, size);                                                               \
    return 0;                                                                         \
  }
#endif

namespace fuzz {

// For parsers that read a file by path: the input written to one scratch file of this
// process, rewritten on every run. Answers its path.
inline std::string WriteScratch(const std::uint8_t* data, std::size_t size, const char* name) {
  static const std::filesystem::path folder = [] {
    auto made = std::filesystem::temp_directory_path() / ("ketta-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(made);
    return made;
  }();
  const std::string path = (folder / name).string();
  if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
    if (size > 0) std::fwrite(data, 1, size, file);
    std::fclose(file);
  }
  return path;
}

}  // namespace fuzz
