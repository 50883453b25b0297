#include "CachedDigests.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <system_error>

#include "Tovra/Md5.h"

namespace fs = std::filesystem;

namespace {

constexpr unsigned kMostWorkers = 4;
constexpr std::size_t kPieceSize = std::size_t{1} << 20;

using FilePtr = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

FilePtr Open(const std::string& path, std::string& error) {
  FilePtr file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) error = std::strerror(errno);
  return file;
}

const std::string& TooLong() {
  static const std::string text = "The file is too long: more than " + std::to_string(kMaxModuleBytes) + " bytes.";
  return text;
}

// A module file is never read past kMaxModuleBytes: a damaged cache only costs a download.
std::optional<Bytes> ReadWholeFile(const std::string& path, std::string& error) {
  FilePtr file = Open(path, error);
  if (!file) return std::nullopt;
  // One read into a buffer of the file's size; a file that grows meanwhile is read to its end.
  Bytes bytes;
  struct stat info {};
  if (fstat(fileno(file.get()), &info) == 0 && info.st_size > 0) {
    if (static_cast<std::uint64_t>(info.st_size) > kMaxModuleBytes) {
      error = TooLong();
      return std::nullopt;
    }
    bytes.resize(static_cast<std::size_t>(info.st_size));
  }
  std::size_t used = std::fread(bytes.data(), 1, bytes.size(), file.get());
  bytes.resize(used);
  std::uint8_t buffer[1 << 16];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) {
    if (n > kMaxModuleBytes - bytes.size()) {
      error = TooLong();
      return std::nullopt;
    }
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  if (std::ferror(file.get())) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  return bytes;
}

// The digest of a file read in pieces into `piece` (kPieceSize bytes), so a large data
// file is never held whole. Sets `stopped` and answers nothing when `stop` is raised
// between two pieces.
std::optional<std::string> Md5HexOfFile(const std::string& path, std::string& error, const std::atomic<bool>* stop,
                                        bool& stopped, std::uint8_t* piece) {
  FilePtr file = Open(path, error);
  if (!file) return std::nullopt;
  Tovra::Md5 md5;
  for (std::size_t n; (n = std::fread(piece, 1, kPieceSize, file.get())) > 0;) {
    if (stop && stop->load(std::memory_order_relaxed)) {
      stopped = true;
      return std::nullopt;
    }
    md5.Update(piece, n);
  }
  if (std::ferror(file.get())) {
    error = std::strerror(errno);
    return std::nullopt;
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
      read.bytes = ReadWholeFile(file.path, read.error);
      if (read.bytes) read.digest = Tovra::Md5::ToHex(Tovra::Md5::ComputeHash(*read.bytes));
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
