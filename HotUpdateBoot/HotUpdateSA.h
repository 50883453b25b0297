// Reader of the files packed in the application's data folder, for the boot and the splash.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Tovra/Routine.h"

using Bytes = std::vector<std::uint8_t>;
// Called once with the file's bytes, or with none when it could not be read.
using BytesCallback = std::function<void(std::optional<Bytes>)>;
// The shape of HotUpdateSA::Read, handed to the splash player.
using ReadSAFn = std::function<Tovra::Routine(std::string rel, BytesCallback cb)>;

// The bytes of a file as UTF-8 text, without a leading byte-order mark; a malformed
// sequence reads as U+FFFD.
std::string Utf8Text(const Bytes& bytes);

class HotUpdateSA {
 public:
  // The packaged data folder joined with `rel`.
  static std::string Url(const std::string& rel);
  // Reads the packed file `rel` and calls `cb` exactly once when run to its end: with the
  // bytes, or with none after the warning "[HotUpdateSA] read 실패 <rel>: <error>".
  static Tovra::Routine Read(std::string rel, BytesCallback cb);
};
