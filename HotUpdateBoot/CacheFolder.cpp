#include "CacheFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <thread>

#include "Tovra/AtomicFile.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kCacheRoot = "hotupdate";

// Opens the folder `name` in `parent`, never through a link; creates it first when `create`.
int OpenFolderIn(int parent, const char* name, bool create) {
  if (create && ::mkdirat(parent, name, 0777) != 0 && errno != EEXIST) return -1;
  return ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The data folder is the platform's to place: a link there is followed.
int OpenDataFolder(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

// Takes the shared lock of `folder`, waiting out a sweep for at most LockWait.
bool LockShared(int folder) {
  const auto deadline = std::chrono::steady_clock::now() + CacheFolder::LockWait;
  while (::flock(folder, LOCK_SH | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace

void CacheFolder::SweepLeftovers(const std::string& dataPath) {
  const int data = OpenDataFolder(dataPath);
  if (data < 0) return;
  const int root = OpenFolderIn(data, kCacheRoot, false);
  ::close(data);
  if (root < 0) return;
  // The listing gives names only; each is opened through `root`.
  std::error_code ec;
  for (fs::directory_iterator it(fs::path(dataPath) / kCacheRoot, ec), end; !ec && it != end; it.increment(ec)) {
    const int revision = OpenFolderIn(root, it->path().filename().c_str(), false);
    if (revision < 0) continue;  // no folder, or a link
    if (::flock(revision, LOCK_EX | LOCK_NB) == 0) Tovra::AtomicFile::RemoveLeftovers(revision);
    ::close(revision);  // which releases the lock
  }
  ::close(root);
}

CacheFolder::CacheFolder(std::string dataPath, int revision)
    : dataPath_(std::move(dataPath)), revision_(std::to_string(revision)) {}

CacheFolder::~CacheFolder() {
  if (fd_ >= 0) ::close(fd_);
}

int CacheFolder::OpenForWriting(std::string& error) {
  if (fd_ >= 0) return fd_;
  std::error_code ec;
  if (fs::create_directories(dataPath_, ec); ec) {
    error = ec.message();
    return -1;
  }
  const int data = OpenDataFolder(dataPath_);
  const int root = data < 0 ? -1 : OpenFolderIn(data, kCacheRoot, true);
  const int folder = root < 0 ? -1 : OpenFolderIn(root, revision_.c_str(), true);
  const bool locked = folder >= 0 && LockShared(folder);
  const int failure = errno;
  for (const int fd : {data, root})
    if (fd >= 0) ::close(fd);
  if (locked) return fd_ = folder;
  if (folder >= 0) ::close(folder);
  error = std::strerror(failure);
  return -1;
}
