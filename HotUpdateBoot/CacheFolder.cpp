#include "CacheFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <thread>

#include "Sys/FileDescriptor.h"
#include "Tovra/AtomicFile.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kCacheRoot = "hotupdate";

// Opens the folder `name` in `parent`, never through a link; creates it first when `create`.
Sys::FileDescriptor OpenFolderIn(const Sys::FileDescriptor& parent, const char* name, bool create) {
  if (!parent || (create && ::mkdirat(parent.get(), name, 0777) != 0 && errno != EEXIST)) return {};
  return Sys::FileDescriptor(::openat(parent.get(), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// The data folder is the platform's to place: a link there is followed.
Sys::FileDescriptor OpenDataFolder(const std::string& path) {
  return Sys::FileDescriptor(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// Takes the shared lock of `folder`, waiting out a sweep for at most LockWait.
bool LockShared(const Sys::FileDescriptor& folder) {
  const auto deadline = std::chrono::steady_clock::now() + CacheFolder::LockWait;
  while (::flock(folder.get(), LOCK_SH | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace

void CacheFolder::SweepLeftovers(const std::string& dataPath) {
  const Sys::FileDescriptor root = OpenFolderIn(OpenDataFolder(dataPath), kCacheRoot, false);
  if (!root) return;
  // The listing gives names only; each is opened through `root`.
  std::error_code ec;
  for (fs::directory_iterator it(fs::path(dataPath) / kCacheRoot, ec), end; !ec && it != end; it.increment(ec)) {
    // No folder, or a link, opens as nothing. Closing the folder releases its lock.
    const Sys::FileDescriptor revision = OpenFolderIn(root, it->path().filename().c_str(), false);
    if (revision && ::flock(revision.get(), LOCK_EX | LOCK_NB) == 0) Tovra::AtomicFile::RemoveLeftovers(revision.get());
  }
}

CacheFolder::CacheFolder(std::string dataPath, int revision)
    : dataPath_(std::move(dataPath)), revision_(std::to_string(revision)) {}

int CacheFolder::OpenForWriting(std::string& error) {
  if (folder_) return folder_.get();
  std::error_code ec;
  if (fs::create_directories(dataPath_, ec); ec) {
    error = ec.message();
    return -1;
  }
  Sys::FileDescriptor folder =
      OpenFolderIn(OpenFolderIn(OpenDataFolder(dataPath_), kCacheRoot, true), revision_.c_str(), true);
  if (!folder || !LockShared(folder)) {
    error = std::strerror(errno);
    return -1;
  }
  folder_ = std::move(folder);
  return folder_.get();
}
