// A last-in-first-out stack of spare objects of one type: the building block of
// ObjPool, ListPool and DictionaryPool. It never shrinks and has no limit.
//
//   ObjectPoolInternal<Foo> pool;
//   auto foo = pool.Get();        // a new Foo when the stack is empty
//   pool.Release(std::move(foo)); // the next Get answers it again
#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace BraskCoreLib::ObjPool {

template <class T>
class ObjectPoolInternal {
 public:
  ObjectPoolInternal() = default;
  ObjectPoolInternal(const ObjectPoolInternal&) = delete;
  ObjectPoolInternal& operator=(const ObjectPoolInternal&) = delete;

  // The most recently released object, or a new T when there is none.
  std::shared_ptr<T> Get() {
    if (m_Stack.empty()) return std::make_shared<T>();
    std::shared_ptr<T> top = std::move(m_Stack.back());
    m_Stack.pop_back();
    return top;
  }

  // Stores the object for reuse, with no test of any kind: callers make sure it
  // is not null and not stored already.
  void Release(std::shared_ptr<T> element) { m_Stack.push_back(std::move(element)); }

 private:
  std::vector<std::shared_ptr<T>> m_Stack;
};

}  // namespace BraskCoreLib::ObjPool
