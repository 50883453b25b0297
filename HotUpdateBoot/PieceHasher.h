#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "Tovra/Md5.h"

// Works out the MD5 of a download on a thread of its own while the caller goes on
// receiving and writing it: the digest no longer adds to the time the pieces take to
// come in. One file at a time; the pieces wait in a ring of fixed size, so memory does
// not grow with the file, and a caller ahead of the digest waits for room. At the file's
// end the caller hashes whatever the thread has not taken yet, so a thread not yet woken
// (on a busy machine) costs the digest no more than hashing on the caller's side would.
class PieceHasher {
 public:
  // The ring's size: the most bytes of a file waiting to be hashed.
  static constexpr std::size_t kRingBytes = std::size_t{1} << 20;
  // The most bytes hashed in one go: a thread behind (preempted on a busy machine) leaves
  // the caller's Finish the rest, and a caller waiting for room is woken per span.
  static constexpr std::size_t kSpanBytes = std::size_t{64} << 10;

  // Without a thread (none could be started) the pieces are hashed in Add.
  PieceHasher();
  // Stops the thread after the span it is hashing.
  ~PieceHasher();
  PieceHasher(const PieceHasher&) = delete;
  PieceHasher& operator=(const PieceHasher&) = delete;

  // Starts a file, dropping whatever the last one left. Raises what Tovra::Md5 raises
  // when a digest cannot be started.
  void Begin();
  // Copies the piece to be hashed after the ones before it; answers false once the digest
  // has failed (the rest of the file is not worth receiving).
  bool Add(const std::uint8_t* data, std::size_t size);
  // The digest of everything added since Begin, once it is all hashed (the spans the
  // thread has not taken yet are hashed here); absent when a piece could not be hashed.
  // Raises what Tovra::Md5 raises when it cannot end the digest.
  std::optional<Tovra::Md5::Digest> Finish();

 private:
  void Work();
  // Hashes the oldest span outside `lock` (held, with bytes waiting and no span out).
  void HashSpan(std::unique_lock<std::mutex>& lock);
  // Waits (on the caller's side) until `ready`, which the hasher's progress makes true.
  template <typename Ready>
  void WaitForHasher(std::unique_lock<std::mutex>& lock, Ready ready);

  std::unique_ptr<std::uint8_t[]> ring_;
  std::mutex mutex_;
  // Each side is woken only when it may be asleep: a wake is a system call.
  std::condition_variable work_;  // the hasher waits for pieces or the stop
  std::condition_variable done_;  // the caller waits for room or the digest
  std::uint64_t added_ = 0;       // bytes of the file put in the ring
  std::uint64_t hashed_ = 0;      // bytes of the file taken out
  bool hashing_ = false;          // the thread holds a span outside the lock
  bool callerWaits_ = false;
  bool hasherSleeps_ = false;  // waiting for pieces, not yet woken
  bool failed_ = false;
  bool stop_ = false;
  std::optional<Tovra::Md5> md5_;
  std::thread thread_;
};
