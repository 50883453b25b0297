// The one owner of an open file descriptor: it closes the descriptor when it
// goes, so no path out of a function (an early return, an exception) leaks one.
//
//   Sys::FileDescriptor fd(::open(path, O_RDONLY | O_CLOEXEC));
//   if (!fd) throw ...;                 // errno still tells why
//   ::read(fd.get(), buffer, size);
//
// Move-only: exactly one owner closes a descriptor. A close that fails in the
// destructor or in reset() is not reported (the descriptor is gone either way on
// Linux, and a close is never retried); where a close failure matters (written
// data), close it yourself: `if (::close(fd.release()) != 0) ...`.
#pragma once

#include <unistd.h>

#include <cerrno>

namespace Sys {

class FileDescriptor {
 public:
  // Holds nothing.
  FileDescriptor() noexcept = default;
  // Takes `fd` over; a negative number (a failed open) holds nothing.
  explicit FileDescriptor(int fd) noexcept : fd_(fd < 0 ? -1 : fd) {}
  // Closes the descriptor held, if any.
  ~FileDescriptor() { reset(); }

  FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
  // Closes the descriptor held and takes over the other's.
  FileDescriptor& operator=(FileDescriptor&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  // The descriptor held, or -1; it stays owned here.
  [[nodiscard]] int get() const noexcept { return fd_; }
  // Gives the descriptor up without closing it (-1 when none is held); the
  // caller owns it from now on.
  [[nodiscard]] int release() noexcept {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // Closes the descriptor held (if any) and takes `fd` over (a negative number:
  // holds nothing). Resetting to the descriptor already held keeps it open.
  // Leaves errno as it was, so an error path may close first and report after.
  void reset(int fd = -1) noexcept {
    if (fd < 0) fd = -1;
    if (fd == fd_) return;
    if (fd_ >= 0) {
      int saved = errno;
      ::close(fd_);
      errno = saved;
    }
    fd_ = fd;
  }

  // Whether a descriptor is held.
  [[nodiscard]] bool valid() const noexcept { return fd_ >= 0; }
  explicit operator bool() const noexcept { return valid(); }

 private:
  int fd_ = -1;
};

}  // namespace Sys
