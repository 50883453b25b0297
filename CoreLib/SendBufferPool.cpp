#include "SendBufferPool.h"

#include <mutex>

#include "ContainerExtention.h"
#include "Sys/Exception.h"

SendBufferPool::SendBufferPool(int32_t bufferSize, int32_t bufferListCount, int32_t defaultListSize)
    : _bufferSize(bufferSize) {
  if (defaultListSize < 0) Sys::ThrowNegativeNumber("defaultListSize");
  buffers.reserve(static_cast<size_t>(defaultListSize));
}

SendBufferPool::Buffer SendBufferPool::AllocSendBuffer() {
  {
    std::lock_guard<Sys::SpinLock> hold(bufferLock);
    if (!buffers.empty()) return ContainerExtention::RemoveAndGetLast(buffers);
  }
  // A new buffer is made outside the lock: other threads need not wait for it.
  if (_bufferSize < 0) throw Sys::OverflowException("Arithmetic operation resulted in an overflow.");
  return std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(_bufferSize));
}

void SendBufferPool::ReleaseSendBuffer(Buffer buf) {
  std::lock_guard<Sys::SpinLock> hold(bufferLock);
  buffers.push_back(std::move(buf));
}
