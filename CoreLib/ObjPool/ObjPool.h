// One process-wide pool per type of flushable objects. The flushed flag makes a
// second release of the same object do nothing, so an object lies in the pool
// at most once. Main thread only: there is no lock.
//
//   using BraskCoreLib::ObjPool::ObjPool;
//   std::shared_ptr<Handle> h = ObjPool<Handle>::Get();
//   ...
//   ObjPool<Handle>::Release(h);
#pragma once

#include <memory>
#include <type_traits>

#include "ObjPool/IFlushable.h"
#include "ObjPool/ObjectPoolInternal.h"
#include "Sys/Exception.h"

namespace BraskCoreLib::ObjPool {

template <class T>
class ObjPool {
  static_assert(std::is_base_of_v<IFlushable, T>, "pooled types implement IFlushable");
  static_assert(std::is_default_constructible_v<T>, "pooled types have a parameterless constructor");

 public:
  ObjPool() = delete;

  // An object from the pool (a new one when it is empty), marked not flushed.
  static std::shared_ptr<T> Get() {
    std::shared_ptr<T> element = SObjPoolInternal().Get();
    element->SetFlushed(false);
    return element;
  }

  // Marks the object flushed and keeps it for reuse; an object already flushed
  // is left alone. An object made outside the pool joins it. A null object is a
  // null-reference error and changes nothing.
  static void Release(const std::shared_ptr<T>& toRelease) {
    if (toRelease == nullptr) throw Sys::NullReferenceException();
    if (toRelease->GetFlushed()) return;
    toRelease->SetFlushed(true);
    SObjPoolInternal().Release(toRelease);
  }

 private:
  static ObjectPoolInternal<T>& SObjPoolInternal() {
    static auto* pool = new ObjectPoolInternal<T>();
    return *pool;
  }
};

}  // namespace BraskCoreLib::ObjPool
