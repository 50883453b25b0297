// The scoped ownership shared by ListPooled and DictionaryPooled: a handle owns
// one pooled container and gives it back to `Pool` once, on its first Dispose()
// or at its destruction. Handles move but do not copy, so no container can go
// back twice.
#pragma once

#include <memory>
#include <utility>

#include "ContainerAccess.h"

namespace BraskCoreLib::ObjPool {

template <class Container, class Pool>
class PooledHandle {
 public:
  // A handle that holds nothing; disposing it does nothing.
  PooledHandle() = default;
  explicit PooledHandle(std::shared_ptr<Container> held) : held_(std::move(held)) {}
  PooledHandle(const PooledHandle&) = delete;
  PooledHandle& operator=(const PooledHandle&) = delete;
  PooledHandle(PooledHandle&& other) noexcept : held_(std::exchange(other.held_, nullptr)) {}
  PooledHandle& operator=(PooledHandle&& other) noexcept {
    if (this != &other) {
      DisposeQuietly();
      held_ = std::exchange(other.held_, nullptr);
    }
    return *this;
  }
  ~PooledHandle() { DisposeQuietly(); }

  // Gives the container back on the first call; later calls do nothing.
  void Dispose() {
    if (held_ != nullptr) Pool::Release(std::exchange(held_, nullptr));
  }

 protected:
  // The container; a null-reference error once disposed or for an empty-made handle.
  Container& Held() const { return ContainerAccess::Deref(held_); }

 private:
  // Destruction and move-assignment cannot raise: a container that cannot be
  // stored (out of memory) is simply freed.
  void DisposeQuietly() noexcept {
    try {
      Dispose();
    } catch (...) {
      held_ = nullptr;
    }
  }

  std::shared_ptr<Container> held_;
};

}  // namespace BraskCoreLib::ObjPool
