// Writes to file descriptors, shared by the engine's file writers.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Tovra::detail {

// A write past RLIMIT_FSIZE raises SIGXFSZ, whose default ends the process; ignored, the
// write fails with EFBIG instead. Ignores it for the whole process, once, unless someone
// else installed a handler.
void IgnoreFileSizeSignal();

// Writes all `size` bytes to `fd`, resuming after interruptions. Answers 0, or the errno
// of the failed write (EIO for a write that wrote nothing).
int WriteFully(int fd, const std::uint8_t* data, std::size_t size);

}  // namespace Tovra::detail
