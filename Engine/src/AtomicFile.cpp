#include "Tovra/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

#include "FileWrites.h"

namespace fs = std::filesystem;

namespace Tovra {
namespace {

constexpr std::string_view kTempPrefix = "..tmp-";
constexpr std::size_t kTempLetters = 6;
// As many names as mkstemp tries before it gives up on a crowded folder.
constexpr int kTempAttempts = 100;

std::string TemporaryName() {
  static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  thread_local std::minstd_rand random(std::random_device{}());
  std::string name(kTempPrefix);
  for (std::size_t i = 0; i < kTempLetters; ++i) name += kLetters[random() % kLetters.size()];
  return name;
}

// Writes the bytes and commits; else answers false with what failed.
bool Finish(AtomicFile& file, const std::uint8_t* data, std::size_t size, std::string& error) {
  if (file.Write(data, size) && file.Commit()) return true;
  error = file.error();
  return false;
}

}  // namespace

AtomicFile::AtomicFile(std::string path) {
  detail::IgnoreFileSizeSignal();
  const fs::path file(path);
  const fs::path parent = file.parent_path();
  name_ = file.filename().string();
  // Only looked up, not read: a folder that may be written but not listed still takes the file.
  folder_.reset(::open(parent.empty() ? "." : parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!folder_) Fail(std::strerror(errno));
  else CreateTemporary();
}

AtomicFile::AtomicFile(int folder, std::string name) : name_(std::move(name)) {
  detail::IgnoreFileSizeSignal();
  folder_.reset(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
  if (!folder_) Fail(std::strerror(errno));
  else CreateTemporary();
}

AtomicFile::~AtomicFile() { Discard(); }

void AtomicFile::CreateTemporary() {
  for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
    std::string temp = TemporaryName();
    // Created exclusively: a link planted at the temporary name is not followed.
    fd_.reset(::openat(folder_.get(), temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (fd_) {
      temp_ = std::move(temp);
      return;
    }
    if (errno != EEXIST) break;
  }
  Fail(std::strerror(errno));
}

bool AtomicFile::Write(const std::uint8_t* data, std::size_t size) {
  if (!ok()) return false;
  if (const int error = detail::WriteFully(fd_.get(), data, size); error != 0) Fail(std::strerror(error));
  return ok();
}

bool AtomicFile::Close() {
  if (!ok()) return false;
  if (fd_) {
    // The bytes are with the kernel once written; close reports what a deferred write met.
    if (::close(fd_.release()) != 0) Fail(std::strerror(errno));
  } else if (temp_.empty()) {
    Fail(std::strerror(EBADF));  // committed already
  }
  return ok();
}

bool AtomicFile::Commit() {
  // rename replaces whatever is at the path, a link included, in one step.
  if (Close()) {
    if (::renameat(folder_.get(), temp_.c_str(), folder_.get(), name_.c_str()) != 0) Fail(std::strerror(errno));
    else temp_.clear();
  }
  Discard();
  return ok();
}

void AtomicFile::Fail(const std::string& what) {
  if (error_.empty()) error_ = what.empty() ? "Unknown error" : what;
}

void AtomicFile::Discard() {
  fd_.reset();
  if (!temp_.empty()) ::unlinkat(folder_.get(), temp_.c_str(), 0);
  temp_.clear();
}

bool AtomicFile::WriteAll(const std::string& path, const std::uint8_t* data, std::size_t size, std::string& error) {
  AtomicFile file(path);
  return Finish(file, data, size, error);
}

bool AtomicFile::WriteAll(int folder, const std::string& name, const std::uint8_t* data, std::size_t size,
                          std::string& error) {
  AtomicFile file(folder, name);
  return Finish(file, data, size, error);
}

void AtomicFile::RemoveLeftovers(int folder) {
  // A descriptor of its own for the listing, which closedir closes.
  Sys::FileDescriptor listing(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!listing) return;
  DIR* entries = ::fdopendir(listing.get());
  if (entries == nullptr) return;
  static_cast<void>(listing.release());
  while (const dirent* entry = ::readdir(entries)) {
    const std::string_view name(entry->d_name);
    if (name.size() == kTempPrefix.size() + kTempLetters && name.substr(0, kTempPrefix.size()) == kTempPrefix)
      ::unlinkat(folder, entry->d_name, 0);
  }
  ::closedir(entries);
}

}  // namespace Tovra
