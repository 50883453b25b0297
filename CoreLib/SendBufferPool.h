// A pool of byte buffers of one fixed size for code that sends data, so that a
// sender does not allocate a buffer per message. Safe to use from any thread.
//
//   SendBufferPool pool(1500);
//   SendBufferPool::Buffer buf = pool.AllocSendBuffer();
//   ... fill and send *buf ...
//   pool.ReleaseSendBuffer(buf);
//
// The pool keeps no record of buffers in use and tests nothing about a released
// buffer: give each buffer back once, and only to the pool it came from. Taking
// and giving back are defined here so that callers inline them: the lock is held
// for a few instructions, and a call into the library would cost more.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "ContainerExtentionRemove.h"
#include "Sys/SpinLock.h"

class SendBufferPool {
 public:
  using Buffer = std::shared_ptr<std::vector<uint8_t>>;

  // Every buffer the pool makes is `bufferSize` bytes. The spare list starts
  // with room for `defaultListSize` buffers; `bufferListCount` is accepted and
  // limits nothing. Raises ArgumentException for a negative defaultListSize.
  explicit SendBufferPool(int32_t bufferSize, int32_t bufferListCount = 10, int32_t defaultListSize = 100);

  // The most recently released buffer (not cleared), or a new zero-filled one
  // when none is spare. Raises OverflowException when the pool was made with a
  // negative bufferSize and has to make a buffer.
  Buffer AllocSendBuffer() {
    {
      std::lock_guard<Sys::SpinLock> hold(bufferLock);
      if (!buffers.empty()) return ContainerExtention::RemoveAndGetLast(buffers);
    }
    return MakeBuffer();
  }
  // Keeps `buf` for the next AllocSendBuffer.
  void ReleaseSendBuffer(Buffer buf) {
    std::lock_guard<Sys::SpinLock> hold(bufferLock);
    buffers.push_back(std::move(buf));
  }

 private:
  // A new buffer, made outside the lock so that other threads need not wait for it.
  Buffer MakeBuffer() const;

  int32_t _bufferSize;
  std::vector<Buffer> buffers;
  Sys::SpinLock bufferLock;
};
