#include "FileWrites.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace Tovra::detail {

void IgnoreFileSizeSignal() {
  static const bool done = [] {
    struct sigaction current {};
    // signal fails only for a signal that does not exist.
    if (sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
      (void)std::signal(SIGXFSZ, SIG_IGN);
    return true;
  }();
  (void)done;
}

int WriteFully(int fd, const std::uint8_t* data, std::size_t size) {
  IgnoreFileSizeSignal();
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace Tovra::detail
