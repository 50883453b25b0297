// Digests of a revision's cached files, worked out ahead on worker threads while the
// updater walks its manifest in order. The walk takes each file's digest at its turn,
// so its lines and requests come in the same order as without the workers; a file the
// walk reaches before its digest is ready waits only for that file.
//
//   CachedDigests ahead({CachedDigests::File{path, true}, std::nullopt, ...});
//   if (auto read = ahead.Take(0)) ...   // else: not worked out ahead, read it now
//
// The object belongs to one thread (the walk's); its workers only read files.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "HotUpdateSA.h"

class CachedDigests {
 public:
  // A cached file; a code module is kept whole, any other file is hashed in pieces.
  struct File {
    std::string path;
    bool keepBytes = false;
  };
  // What reading a cached file gave: its digest (32 lower-case hexadecimal digits),
  // absent after a read error (then `error` says why), and a module's bytes. A module
  // file longer than kMaxModuleBytes is not read, and memory the read cannot have is a
  // read error too.
  struct Read {
    std::optional<std::string> digest;
    std::optional<Bytes> bytes;
    std::string error;
  };

  // Reads and hashes `file` now, on the calling thread. An error of the digest itself
  // (Sys::InvalidOperationException) passes to the caller.
  static Read ReadNow(const File& file);

  // Starts the workers (at most 4, fewer on a smaller machine) over `files` in their
  // order; an absent file is left to the walk. Without threads nothing is worked out ahead.
  explicit CachedDigests(std::vector<std::optional<File>> files);
  // Stops the workers after the piece each is reading, and waits for them.
  ~CachedDigests();
  CachedDigests(const CachedDigests&) = delete;
  CachedDigests& operator=(const CachedDigests&) = delete;

  // The read of files[index] as worked out ahead, waiting for it; absent when it was
  // not (no such file at the start, or none given). Each index is taken at most once.
  // Raises what reading the file raised.
  std::optional<Read> Take(std::size_t index);

 private:
  // A reader's buffer for the pieces of data files, made at its first such file.
  using Piece = std::unique_ptr<std::uint8_t[]>;
  static std::optional<Read> ReadUnlessStopped(const File& file, const std::atomic<bool>* stop, Piece& piece);
  void Work();

  std::vector<std::optional<File>> files_;
  std::vector<std::promise<std::optional<Read>>> results_;
  std::vector<std::future<std::optional<Read>>> pending_;
  std::atomic<std::size_t> next_{0};
  std::atomic<bool> stop_{false};
  std::vector<std::thread> workers_;
};
