#include "PieceHasher.h"

#include <algorithm>
#include <cstring>
#include <new>

#include <system_error>

PieceHasher::PieceHasher() {
  try {
    ring_.reset(new std::uint8_t[kRingBytes]);
    thread_ = std::thread(&PieceHasher::Work, this);
  } catch (const std::system_error&) {
    // No thread: the pieces are hashed as they come, as they were before.
  } catch (const std::bad_alloc&) {
  }
}

PieceHasher::~PieceHasher() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  work_.notify_one();
  thread_.join();
}

void PieceHasher::Begin() {
  Tovra::Md5 md5;  // made before the lock: its error passes to the caller
  std::unique_lock lock(mutex_);
  WaitForHasher(lock, [this] { return !hashing_; });
  md5_.emplace(std::move(md5));
  added_ = hashed_ = 0;
  failed_ = false;
}

bool PieceHasher::Add(const std::uint8_t* data, std::size_t size) {
  if (!thread_.joinable()) {
    if (failed_ || !md5_) return false;
    try {
      md5_->Update(data, size);
    } catch (...) {
      failed_ = true;
    }
    return !failed_;
  }
  bool failed = false;
  while (size > 0 && !failed) {
    std::unique_lock lock(mutex_);
    WaitForHasher(lock, [this] { return failed_ || added_ - hashed_ < kRingBytes; });
    if (failed_) return false;
    // Up to the room left, and no further than the ring's end.
    const std::size_t at = static_cast<std::size_t>(added_ % kRingBytes);
    const std::size_t n = std::min({size, kRingBytes - static_cast<std::size_t>(added_ - hashed_), kRingBytes - at});
    std::memcpy(ring_.get() + at, data, n);
    added_ += n;
    data += n;
    size -= n;
    failed = failed_;
    // Woken once per sleep, and after the lock is let go: a hasher that is awake looks for
    // more before it sleeps, and one woken while the lock is held would only sleep again.
    const bool wake = hasherSleeps_;
    hasherSleeps_ = false;
    lock.unlock();
    if (wake) work_.notify_one();
  }
  return !failed;
}

std::optional<Tovra::Md5::Digest> PieceHasher::Finish() {
  std::unique_lock lock(mutex_);
  // What the hasher has not taken yet the caller hashes itself: a hasher still waiting to
  // be woken, or for a core on a busy machine, then holds up no digest.
  while (!failed_ && (hashing_ || hashed_ < added_)) {
    if (hashing_) WaitForHasher(lock, [this] { return failed_ || !hashing_; });
    else HashSpan(lock);
  }
  std::optional<Tovra::Md5> md5 = std::move(md5_);
  md5_.reset();
  if (failed_ || !md5) return std::nullopt;
  lock.unlock();
  return md5->Final();
}

template <typename Ready>
void PieceHasher::WaitForHasher(std::unique_lock<std::mutex>& lock, Ready ready) {
  callerWaits_ = true;
  done_.wait(lock, ready);
  callerWaits_ = false;
}

void PieceHasher::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    // Marked asleep at every wait, so the next piece wakes it whatever woke it last. A span
    // the caller hashes (in Finish) is waited out asleep: the caller hashes the rest.
    while (!stop_ && (failed_ || !md5_ || hashed_ >= added_ || hashing_)) {
      hasherSleeps_ = true;
      work_.wait(lock);
    }
    hasherSleeps_ = false;
    if (stop_) return;
    HashSpan(lock);
    if (callerWaits_) done_.notify_one();
  }
}

void PieceHasher::HashSpan(std::unique_lock<std::mutex>& lock) {
  // From the oldest byte, up to the newest, the ring's end or kSpanBytes.
  const std::size_t at = static_cast<std::size_t>(hashed_ % kRingBytes);
  const std::size_t n = std::min({static_cast<std::size_t>(added_ - hashed_), kRingBytes - at, kSpanBytes});
  hashing_ = true;
  lock.unlock();
  bool ok = true;
  try {
    // Taken only with bytes added, so after Begin set md5_; Begin and Finish reset it only
    // once no span is out (hashing_ false).
    md5_->Update(ring_.get() + at, n);  // NOLINT(bugprone-unchecked-optional-access): see above
  } catch (...) {
    ok = false;
  }
  lock.lock();
  hashing_ = false;
  hashed_ += n;
  if (!ok) failed_ = true;
}
