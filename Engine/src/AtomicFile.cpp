#include "Tovra/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "FileWrites.h"

namespace fs = std::filesystem;

namespace Tovra {
namespace {

constexpr std::string_view kTempPrefix = "..tmp-";

}  // namespace

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)) {
  detail::IgnoreFileSizeSignal();
  std::string pattern = (fs::path(path_).parent_path() / (std::string(kTempPrefix) + "XXXXXX")).string();
  // mkstemp creates the file exclusively: a link planted at the temporary name is not followed.
  fd_.reset(mkostemp(pattern.data(), O_CLOEXEC));
  if (!fd_) Fail(std::strerror(errno));
  else temp_ = std::move(pattern);
}

AtomicFile::~AtomicFile() { Discard(); }

bool AtomicFile::Write(const std::uint8_t* data, std::size_t size) {
  if (!ok()) return false;
  if (const int error = detail::WriteFully(fd_.get(), data, size); error != 0) Fail(std::strerror(error));
  return ok();
}

bool AtomicFile::Commit() {
  if (!ok()) {
    Discard();
    return false;
  }
  // The bytes are with the kernel once written; close reports what a deferred write met.
  if (::close(fd_.release()) != 0) Fail(std::strerror(errno));
  // rename replaces whatever is at the path, a link included, in one step.
  else if (::rename(temp_.c_str(), path_.c_str()) != 0) Fail(std::strerror(errno));
  else temp_.clear();
  Discard();
  return ok();
}

void AtomicFile::Fail(const std::string& what) {
  if (error_.empty()) error_ = what.empty() ? "Unknown error" : what;
}

void AtomicFile::Discard() {
  fd_.reset();
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

bool AtomicFile::WriteAll(const std::string& path, const std::uint8_t* data, std::size_t size, std::string& error) {
  AtomicFile file(path);
  if (file.Write(data, size) && file.Commit()) return true;
  error = file.error();
  return false;
}

void AtomicFile::RemoveLeftovers(const std::string& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() == kTempPrefix.size() + 6 && name.compare(0, kTempPrefix.size(), kTempPrefix) == 0)
      ::unlink(it->path().c_str());
  }
}

}  // namespace Tovra
