#include "FileUtil.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "Sys/Exception.h"

namespace BraskCoreLib {
namespace {

namespace fs = std::filesystem;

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

// Copies a file through a temporary file beside `to`, renamed over it.
void CopyFileReplacing(const fs::path& from, const fs::path& to) {
  std::string temp = to.string() + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0)
    throw fs::filesystem_error("cannot create a temporary file", temp, std::error_code(errno, std::generic_category()));
  ::close(fd);
  try {
    fs::copy_file(from, temp, fs::copy_options::overwrite_existing);
    fs::rename(temp, to);
  } catch (...) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    throw;
  }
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
    for (const auto& entry : entries) {
      if (entry.is_directory() && !entry.is_symlink())
        fs::create_directories(destination / RelativePart(entry.path().string(), source));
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
  if (!path || !fs::is_directory(*path)) return;
  PassingFileSystemErrors([&] {
    std::vector<fs::directory_entry> folders, others;
    for (const auto& entry : fs::directory_iterator(*path)) {
      (entry.is_directory() && !entry.is_symlink() ? folders : others).push_back(entry);
    }
    for (const auto& folder : folders) ClearDirectory(folder.path().string(), true);
    for (const auto& other : others) fs::remove(other.path());
    if (deleteParent) fs::remove(*path);
  });
}

}  // namespace BraskCoreLib
