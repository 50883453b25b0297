#include "Tovra/PackedFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "Sys/Exception.h"
#include "Sys/Text.h"
#include "Tovra/Application.h"

namespace Tovra {
namespace {

struct Index {
  bool built = false;
  std::vector<std::string> paths;  // relative, "/"-separated
  // The folders walked are watched (inotify): the kernel queues an event with every change
  // below them before the change's call returns, so an Initialize that finds no event, for
  // the same root folder, would walk to the same index and keeps it. One watch instance
  // serves the process, made at the second Initialize: closing one waits on the kernel
  // (some 10 ms at the process's end), which a process that reads the folder once need not
  // pay. A folder watched again keeps its watch, and watches of folders no longer walked
  // only cause a spare walk.
  int watch = -1;
  bool current = false;  // every folder of the last walk is watched
  std::string root;
  dev_t rootDevice = 0;
  ino_t rootInode = 0;
};

constexpr std::uint32_t kWatchedChanges =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;

// Takes every queued event; answers whether there was any (or the watch failed).
bool Drain(int watch) {
  alignas(inotify_event) char events[4096];
  bool any = false;
  for (;;) {
    const ssize_t got = ::read(watch, events, sizeof events);
    if (got > 0) {
      any = true;
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    return any || !(got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
  }
}

// Watches the folder at `path`; on failure (the watch limit) the index is not kept.
void Watch(Index& index, const std::string& path) {
  if (index.watch < 0 || ::inotify_add_watch(index.watch, path.c_str(), kWatchedChanges | IN_ONLYDIR) < 0)
    index.current = false;
}

Index& State() {
  static auto* index = new Index();
  return *index;
}

// `text` upper-cased by code point into `out` (reused, so a listing allocates once).
void UpperCodePoints(std::string_view text, std::u32string& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {  // ASCII, as packed names mostly are: one byte, one code point
      out.push_back(byte >= 'a' && byte <= 'z' ? byte - 32 : byte);
      ++i;
    } else {
      out.push_back(Sys::ToUpperInvariant(Sys::DecodeUtf8(text, i)));
    }
  }
}

std::u32string UpperCodePoints(std::string_view text) {
  std::u32string out;
  UpperCodePoints(text, out);
  return out;
}

// Iterative glob match with back-tracking to the last "*": linear in practice, never recursive.
bool Match(const std::u32string& name, const std::u32string& pattern) {
  std::size_t n = 0, p = 0;
  std::optional<std::size_t> star;
  std::size_t starName = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == U'?' || (pattern[p] != U'*' && pattern[p] == name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == U'*') {
      star = p++;
      starName = n;
    } else if (star) {
      p = *star + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == U'*') ++p;
  return p == pattern.size();
}

std::string Trimmed(std::string folder) {
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  return folder;
}

// Adds the regular files of the open folder `dir` (at `prefix`, "" or ending in "/") and of
// its sub-folders, depth first in directory order; a link counts as what it names, but
// links to folders are not entered. Answers false at the first error: the walk stops there.
bool IndexFolder(int dir, const std::string& prefix, Index& index) {
  constexpr std::size_t kBufferBytes = 8192;
  // On the heap: a walk keeps one buffer per folder level open.
  auto buffer = std::make_unique<char[]>(kBufferBytes);
  for (;;) {
    const ssize_t got = ::getdents64(dir, buffer.get(), kBufferBytes);
    if (got < 0) return false;
    if (got == 0) return true;
    for (ssize_t at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const dirent64*>(buffer.get() + at);
      at += entry->d_reclen;
      const std::string_view name = entry->d_name;
      if (name == "." || name == "..") continue;
      unsigned char type = entry->d_type;
      if (type == DT_UNKNOWN || type == DT_LNK) {
        struct stat info {};
        const bool link = type == DT_LNK;
        if (::fstatat(dir, entry->d_name, &info, link ? 0 : AT_SYMLINK_NOFOLLOW) != 0) {
          if (link) continue;  // a dangling link is no file
          return false;
        }
        type = S_ISREG(info.st_mode) ? DT_REG : S_ISDIR(info.st_mode) && !link ? DT_DIR : DT_UNKNOWN;
      }
      if (type == DT_REG) {
        index.paths.push_back(prefix + entry->d_name);
      } else if (type == DT_DIR) {
        const int sub = ::openat(dir, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (sub < 0) return false;
        const std::string folder = prefix + entry->d_name + "/";
        Watch(index, index.root + "/" + folder);
        const bool ok = IndexFolder(sub, folder, index);
        ::close(sub);
        if (!ok) return false;
      }
    }
  }
}

}  // namespace

void PackedFiles::Initialize() {
  Index& index = State();
  const std::string root = Application::streamingAssetsPath();
  // Made once there is an index to keep (see Index::watch).
  if (index.watch < 0 && index.built) index.watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  const bool changed = index.watch < 0 || Drain(index.watch);
  struct stat rootInfo {};
  if (index.current && !changed && root == index.root && ::stat(root.c_str(), &rootInfo) == 0 &&
      rootInfo.st_dev == index.rootDevice && rootInfo.st_ino == index.rootInode)
    return;  // nothing below the root changed since the last walk
  index.built = true;
  index.paths.clear();
  index.root = root;
  index.current = true;
  // Raw directory reads: a walk through std::filesystem costs several times the system
  // calls it needs. Each folder is watched before it is read, so no change is missed.
  const int dir = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  struct stat opened {};
  if (dir < 0 || ::fstat(dir, &opened) != 0) {
    index.current = false;  // a missing folder indexes nothing, and is looked for again
    if (dir >= 0) ::close(dir);
    return;
  }
  index.rootDevice = opened.st_dev;
  index.rootInode = opened.st_ino;
  Watch(index, root);
  if (!IndexFolder(dir, "", index)) index.current = false;  // a walk cut short is redone next time
  ::close(dir);
}

bool PackedFiles::MatchesWildcard(const std::string& name, const std::string& pattern) {
  return Match(UpperCodePoints(name), UpperCodePoints(pattern));
}

std::vector<std::string> PackedFiles::GetFiles(const std::string& folder, const std::string& pattern) {
  if (!State().built) throw Sys::InvalidOperationException("PackedFiles.Initialize was not called.");
  const std::string prefix = Trimmed(folder).empty() ? "" : Trimmed(folder) + "/";
  const std::u32string upperPattern = UpperCodePoints(pattern);
  std::vector<std::string> found;
  std::u32string upperName;
  for (const auto& path : State().paths) {
    if (path.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string_view name = std::string_view(path).substr(prefix.size());
    if (name.find('/') != std::string_view::npos) continue;  // in a sub-folder
    UpperCodePoints(name, upperName);
    if (Match(upperName, upperPattern)) found.push_back(path);
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const std::string& a, const std::string& b) { return Sys::CompareOrdinalIgnoreCase(a, b) < 0; });
  return found;
}

std::string PackedFiles::FullPath(const std::string& path) {
  // As std::filesystem joins: an absolute path stands alone, one "/" between the parts.
  const std::string& root = Application::streamingAssetsPath();
  if (root.empty() || (!path.empty() && path.front() == '/')) return path;
  return root.back() == '/' ? root + path : root + "/" + path;
}

}  // namespace Tovra
