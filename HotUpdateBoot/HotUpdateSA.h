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

// Takes one piece of a body with the length the server announced (-1: none); false stops the request.
using BodyReceiver = std::function<bool(const std::uint8_t* data, std::size_t size, std::int64_t announced)>;
// Called with the request's error text when a GET fails.
using GetFailure = std::function<void(const std::string& error)>;

// The longest body a GET of the boot holds in memory for a packed file or a code module:
// far above any real module, yet low enough that a damaged file or a sender that never
// stops cannot exhaust memory. A remote document may take WebRequest::kDefaultMaxBodySize.
inline constexpr std::uint64_t kMaxModuleBytes = std::uint64_t{256} << 20;

class HotUpdateSA {
 public:
  // The packaged data folder joined with `rel`.
  static std::string Url(const std::string& rel);
  // Reads the packed file `rel` and calls `cb` exactly once when run to its end: with the
  // bytes, or with none after the warning "[HotUpdateSA] read 실패 <rel>: <error>". A file
  // longer than kMaxModuleBytes fails the read.
  static Tovra::Routine Read(std::string rel, BytesCallback cb);

  // The one GET of the boot, for packed files and remote ones alike: sends one request for
  // `url` (no time-out, no header) and waits. Run to its end it calls `cb` exactly once:
  // with the body on success (empty when `receiver` took it piece by piece), otherwise
  // with none after `onFailure` (when given). The request is released at the end, and
  // when the routine is abandoned while waiting. A body longer than `maxBodySize` (absent:
  // the web request's own default) fails the request.
  static Tovra::Routine Get(std::string url, BytesCallback cb, GetFailure onFailure, BodyReceiver receiver = {},
                            std::optional<std::uint64_t> maxBodySize = std::nullopt);
};
