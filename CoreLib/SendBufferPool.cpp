#include "SendBufferPool.h"

#include "Sys/Exception.h"

SendBufferPool::SendBufferPool(int32_t bufferSize, int32_t bufferListCount, int32_t defaultListSize)
    : _bufferSize(bufferSize) {
  if (defaultListSize < 0) Sys::ThrowNegativeNumber("defaultListSize");
  buffers.reserve(static_cast<size_t>(defaultListSize));
}

SendBufferPool::Buffer SendBufferPool::MakeBuffer() const {
  if (_bufferSize < 0) throw Sys::OverflowException("Arithmetic operation resulted in an overflow.");
  return std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(_bufferSize));
}
