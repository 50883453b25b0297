#include "FileUtil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

#include "Sys/Exception.h"
#include "Sys/FileDescriptor.h"
#include "Tovra/AtomicFile.h"

namespace BraskCoreLib {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kChunk = std::size_t{64} * 1024;

std::string Slashed(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

// The entry's path below `source`, without a leading separator.
std::string RelativePart(const std::string& entry, const std::string& source) {
  std::string rest = Slashed(entry).substr(std::min(source.size(), entry.size()));
  if (!rest.empty() && (rest[0] == '/' || rest[0] == '\\')) rest.erase(0, 1);
  return rest;
}

// An entry is asked whether it is a link before anything else: a link is handled as
// a link, whatever it points at, and a looping link points at nothing.
bool IsFolder(const fs::directory_entry& entry) { return !entry.is_symlink() && entry.is_directory(); }

[[noreturn]] void Fail(const std::string& what, const fs::path& path, int error) {
  throw Sys::IOException(what + " " + path.string() + ": " + std::strerror(error));
}

// Makes the destination folder `to`. A link there is replaced by a folder, so what is
// copied below it lands in the destination, not where the link points.
void MakeFolder(const fs::path& to) {
  const fs::file_status status = fs::symlink_status(to);
  if (fs::is_directory(status)) return;
  if (fs::is_symlink(status)) fs::remove(to);
  fs::create_directory(to);
}

// Copies a regular file's bytes and permissions through Tovra::AtomicFile, whose
// temporary name does not grow with the file's; a link at `to` is replaced.
void CopyFileReplacing(const fs::path& from, const fs::path& to) {
  // Not blocking: a named pipe in the tree must not stall the copy; it is no regular file.
  Sys::FileDescriptor in(::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (!in) Fail("Could not read", from, errno);
  struct stat info {};
  if (::fstat(in.get(), &info) != 0) Fail("Could not read", from, errno);
  if (!S_ISREG(info.st_mode)) Fail("Could not read", from, EINVAL);
  Tovra::AtomicFile out(to.string());
  std::vector<std::uint8_t> buffer(kChunk);
  for (;;) {
    const ssize_t n = ::read(in.get(), buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail("Could not read", from, errno);
    if (n == 0) break;
    if (!out.Write(buffer.data(), static_cast<std::size_t>(n))) break;
  }
  if (!out.Commit()) throw Sys::IOException("Could not write " + to.string() + ": " + out.error());
  Sys::FileDescriptor copy(::open(to.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  if (!copy || ::fchmod(copy.get(), info.st_mode & 07777) != 0) Fail("Could not write", to, errno);
}

// A link at the destination is replaced by the source's link.
void CopyLink(const fs::path& from, const fs::path& to) {
  fs::remove(to);
  fs::copy_symlink(from, to);
}

template <class F>
void PassingFileSystemErrors(F&& action) {
  try {
    action();
  } catch (const fs::filesystem_error& e) {
    throw Sys::IOException(e.what());
  }
}

}  // namespace

void FileUtil::CopyDirectory(const std::string& SourcePath, const std::string& DestinationPath) {
  PassingFileSystemErrors([&] {
    const std::string source = Slashed(SourcePath);
    const fs::path destination = Slashed(DestinationPath);
    std::vector<fs::directory_entry> entries;
    if (fs::is_directory(source)) {
      for (const auto& entry : fs::recursive_directory_iterator(source)) entries.push_back(entry);
    }
    fs::create_directories(destination);
    if (!fs::is_directory(source)) return;
    // Listed parents first, so each folder's parent is made before it.
    for (const auto& entry : entries) {
      if (IsFolder(entry)) MakeFolder(destination / RelativePart(entry.path().string(), source));
    }
    for (const auto& entry : entries) {
      const fs::path to = destination / RelativePart(entry.path().string(), source);
      if (entry.is_symlink()) {
        CopyLink(entry.path(), to);
      } else if (!entry.is_directory()) {
        CopyFileReplacing(entry.path(), to);
      }
    }
  });
}

void FileUtil::ClearDirectory(const std::optional<std::string>& path, bool deleteParent) {
  if (!path) return;
  PassingFileSystemErrors([&] {
    if (!fs::is_directory(*path)) return;
    std::vector<fs::directory_entry> folders, others;
    for (const auto& entry : fs::directory_iterator(*path)) (IsFolder(entry) ? folders : others).push_back(entry);
    for (const auto& folder : folders) ClearDirectory(folder.path().string(), true);
    for (const auto& other : others) fs::remove(other.path());
    if (deleteParent) fs::remove(*path);
  });
}

}  // namespace BraskCoreLib
