#include "CachedDigests.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <system_error>

#include "Sys/FileDescriptor.h"
#include "Tovra/Md5.h"

namespace fs = std::filesystem;

namespace {

constexpr unsigned kMostWorkers = 4;
// Small enough that a piece is still in the core's cache when it is hashed: with larger
// ones the read's copy and the digest's pass each go out to memory (a fifth slower).
constexpr std::size_t kPieceSize = std::size_t{64} << 10;

Sys::FileDescriptor Open(const std::string& path, std::string& error) {
  Sys::FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file) error = std::strerror(errno);
  return file;
}

// Reads at most `size` bytes into `data`, resuming after interruptions: how many (0 at the
// end of the file), or -1 with `error` set.
ssize_t ReadPiece(int file, std::uint8_t* data, std::size_t size, std::string& error) {
  for (;;) {
    const ssize_t got = ::read(file, data, size);
    if (got >= 0) return got;
    if (errno != EINTR) {
      error = std::strerror(errno);
      return -1;
    }
  }
}

const std::string& TooLong() {
  static const std::string text = "The file is too long: more than " + std::to_string(kMaxModuleBytes) + " bytes.";
  return text;
}

// A module file is never read past kMaxModuleBytes: a damaged cache only costs a download.
// Read straight into a buffer of the file's size, each piece hashed into `md5` as it
// arrives; a file that grows meanwhile is read to its end, one that shrinks to its new end.
std::optional<Bytes> ReadWholeFile(const std::string& path, std::string& error, Tovra::Md5& md5) {
  const Sys::FileDescriptor file = Open(path, error);
  if (!file) return std::nullopt;
  Bytes bytes;
  struct stat info {};
  if (::fstat(file.get(), &info) == 0 && info.st_size > 0) {
    if (static_cast<std::uint64_t>(info.st_size) > kMaxModuleBytes) {
      error = TooLong();
      return std::nullopt;
    }
    bytes.resize(static_cast<std::size_t>(info.st_size));
  }
  for (std::size_t used = 0; used < bytes.size();) {
    const ssize_t got = ReadPiece(file.get(), bytes.data() + used, std::min(kPieceSize, bytes.size() - used), error);
    if (got < 0) return std::nullopt;
    if (got == 0) {
      bytes.resize(used);
      return bytes;
    }
    md5.Update(bytes.data() + used, static_cast<std::size_t>(got));
    used += static_cast<std::size_t>(got);
  }
  std::uint8_t piece[kPieceSize];
  for (ssize_t got; (got = ReadPiece(file.get(), piece, sizeof piece, error)) != 0;) {
    if (got < 0) return std::nullopt;
    const auto size = static_cast<std::size_t>(got);
    if (size > kMaxModuleBytes - bytes.size()) {
      error = TooLong();
      return std::nullopt;
    }
    md5.Update(piece, size);
    bytes.insert(bytes.end(), piece, piece + size);
  }
  return bytes;
}

// The digest of a file read in pieces into `piece` (kPieceSize bytes), so a large data
// file is never held whole. Sets `stopped` and answers nothing when `stop` is raised
// between two pieces.
std::optional<std::string> Md5HexOfFile(const std::string& path, std::string& error, const std::atomic<bool>* stop,
                                        bool& stopped, std::uint8_t* piece) {
  const Sys::FileDescriptor file = Open(path, error);
  if (!file) return std::nullopt;
  Tovra::Md5 md5;
  for (ssize_t got; (got = ReadPiece(file.get(), piece, kPieceSize, error)) != 0;) {
    if (got < 0) return std::nullopt;
    if (stop && stop->load(std::memory_order_relaxed)) {
      stopped = true;
      return std::nullopt;
    }
    md5.Update(piece, static_cast<std::size_t>(got));
  }
  return Tovra::Md5::ToHex(md5.Final());
}

}  // namespace

CachedDigests::Read CachedDigests::ReadNow(const File& file) {
  Piece piece;
  // Only a stop flag makes the read answer nothing.
  return *ReadUnlessStopped(file, nullptr, piece);  // NOLINT(bugprone-unchecked-optional-access): see above
}

std::optional<CachedDigests::Read> CachedDigests::ReadUnlessStopped(const File& file, const std::atomic<bool>* stop,
                                                                    Piece& piece) {
  Read read;
  try {
    if (file.keepBytes) {
      Tovra::Md5 md5;
      read.bytes = ReadWholeFile(file.path, read.error, md5);
      if (read.bytes) read.digest = Tovra::Md5::ToHex(md5.Final());
      return read;
    }
    // Left unfilled, and kept for every file a worker reads: filling a fresh one per
    // file costs more than hashing a small file.
    if (!piece) piece.reset(new std::uint8_t[kPieceSize]);
    bool stopped = false;
    read.digest = Md5HexOfFile(file.path, read.error, stop, stopped, piece.get());
    if (stopped) return std::nullopt;
  } catch (const std::bad_alloc&) {
    // Memory the read could not have is a read error like any other.
    read = Read{};
    read.error = "Insufficient memory to continue the execution of the program.";
  }
  return read;
}

CachedDigests::CachedDigests(std::vector<std::optional<File>> files)
    : files_(std::move(files)), results_(files_.size()) {
  pending_.reserve(results_.size());
  for (auto& result : results_) pending_.push_back(result.get_future());
  std::size_t given = static_cast<std::size_t>(
      std::count_if(files_.begin(), files_.end(), [](const auto& f) { return f.has_value(); }));
  std::size_t workers = std::min<std::size_t>({std::max(1u, std::thread::hardware_concurrency()), kMostWorkers, given});
  for (std::size_t i = 0; i < workers; ++i) {
    try {
      workers_.emplace_back(&CachedDigests::Work, this);
    } catch (const std::system_error&) {
      break;  // no more threads: the ones running serve every file, or the walk reads them itself
    }
  }
}

CachedDigests::~CachedDigests() {
  stop_ = true;
  for (auto& worker : workers_) worker.join();
}

std::optional<CachedDigests::Read> CachedDigests::Take(std::size_t index) {
  if (workers_.empty() || index >= files_.size() || !files_[index]) return std::nullopt;
  return pending_[index].get();
}

void CachedDigests::Work() {
  Piece piece;
  // In the walk's order, so the file it needs next is the first one started.
  for (std::size_t i; !stop_ && (i = next_++) < files_.size();) {
    try {
      std::optional<Read> read;
      std::error_code ec;
      const std::optional<File>& file = files_[i];
      if (file && fs::is_regular_file(file->path, ec)) read = ReadUnlessStopped(*file, &stop_, piece);
      results_[i].set_value(std::move(read));
    } catch (...) {
      results_[i].set_exception(std::current_exception());
    }
  }
}
