// Pooled lists: one pool per thread and element type, handed out through the
// scoped handle ListPooled, which gives its list back once, when it is disposed
// or destroyed.
//
//   {
//     auto scratch = BraskCoreLib::ObjPool::ListPool<int>::Get();
//     scratch.Add(3);
//     Use(scratch.GetList());
//   }  // the list, emptied, is back in this thread's pool
//
// A handle moves but does not copy (see PooledHandle).
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "ContainerAccess.h"
#include "ContainerExtentionArgs.h"
#include "ContainerExtentionRead.h"
#include "ObjPool/ObjectPoolInternal.h"
#include "ObjPool/PooledHandle.h"
#include "Sys/Equality.h"
#include "Sys/Exception.h"

namespace BraskCoreLib::ObjPool {

template <class T>
class ListPooled;

template <class T>
class ListPool {
 public:
  using List = std::vector<T>;

  ListPool() = delete;

  // A list from the calling thread's pool (a new one when it is empty), in a handle.
  static ListPooled<T> Get() {
    ObjectPoolInternal<List>* pool = _poolInternal();
    return ListPooled<T>(pool != nullptr ? pool->Get() : std::make_shared<List>());
  }

  // Empties the list (its capacity stays) and keeps it in the calling thread's
  // pool, whichever thread took it. A null list is a null-reference error.
  static void Release(std::shared_ptr<List> toRelease) {
    if (toRelease == nullptr) throw Sys::NullReferenceException();
    toRelease->clear();
    if (ObjectPoolInternal<List>* pool = _poolInternal()) pool->Release(std::move(toRelease));
  }

 private:
  // The calling thread's pool; null once the thread's storage is being torn down,
  // so that a handle outliving it (a static one at exit, a thread_local made
  // before the pool) takes a fresh list or frees its own instead of touching it.
  static ObjectPoolInternal<List>* _poolInternal() {
    if (PoolEnded()) return nullptr;
    thread_local ThreadPool mine;
    return &mine.pool;
  }
  struct ThreadPool {
    ObjectPoolInternal<List> pool;
    ~ThreadPool() { PoolEnded() = true; }
  };
  // Trivially destructible, so it stays readable after the thread's destructors ran.
  static bool& PoolEnded() noexcept {
    thread_local bool ended = false;
    return ended;
  }
};

template <class T>
class ListPooled : public PooledHandle<std::vector<T>, ListPool<T>> {
  using Base = PooledHandle<std::vector<T>, ListPool<T>>;

 public:
  using List = std::vector<T>;

  // ListPooled() holds nothing; disposing it does nothing.
  using Base::Base;

  // The operations below forward to the list; on a disposed or empty-made
  // handle they are a null-reference error.

  // The list itself.
  List& GetList() const { return this->Held(); }
  int32_t Count() const { return ContainerAccess::CountOf(GetList()); }
  void Add(T item) { GetList().push_back(std::move(item)); }
  template <class Seq>
  void AddRange(const Seq& src) {
    auto& list = GetList();
    if constexpr (std::is_same_v<Seq, List>) {
      // `src` may be this very list: appending moves its elements, so the count
      // is taken first and each element read by index.
      const std::size_t count = src.size();
      for (std::size_t i = 0; i < count; ++i) list.push_back(src[i]);
    } else {
      for (const auto& element : src) list.push_back(element);
    }
  }
  bool Contains(const T& findIt) const {
    for (const auto& element : std::as_const(GetList())) {
      if (Sys::DefaultEquals(element, findIt)) return true;
    }
    return false;
  }
  // The last element; the general error "List is empty" for an empty list.
  // (A const_reference: a plain bool for lists of bool, whose elements are bits.)
  typename List::const_reference Last() const { return ContainerExtention::Last(std::as_const(GetList())); }
  // Index of the first element satisfying `func`, or -1.
  template <class Pred>
  int32_t FindIndex(Pred&& func) const {
    return ContainerExtention::IndexOf2(GetList(), func);
  }
  // Element i; an index outside the list is an argument error.
  typename List::const_reference operator[](int32_t i) const {
    const List& list = GetList();
    if (i < 0 || i >= ContainerAccess::CountOf(list)) {
      Sys::ThrowIndexOutOfCollection("index");
    }
    return list[static_cast<std::size_t>(i)];
  }
};

}  // namespace BraskCoreLib::ObjPool
