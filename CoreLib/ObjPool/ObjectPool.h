// A pool whose making and destroying of objects is delegated to a creation
// policy. With tracking it remembers the objects it handed out, so it refuses
// objects it did not hand out and can take every one back at once.
//
//   using namespace BraskCoreLib::ObjPool;
//   DefaultObjectPool<Bullet> pool(/*useDispatched=*/true);
//   std::shared_ptr<Bullet> b = pool.Get();
//   ...
//   pool.Return(b);      // or pool.ReturnAll()
//   pool.Clear();        // ends every object through the policy
//
// Objects are held as PoolRef<T>: a std::shared_ptr<T>, or a Tovra::Ref<T> for
// engine objects (which count as null once destroyed). One thread at a time:
// there is no lock. The lists are plain arrays searched linearly, meant for
// small numbers of objects.
#pragma once

#include <algorithm>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "Sys/Exception.h"
#include "Tovra/Object.h"

namespace BraskCoreLib::ObjPool {

// How a pool holds an object of type T.
template <class T>
using PoolRef = std::conditional_t<std::is_base_of_v<Tovra::Object, T>, Tovra::Ref<T>, std::shared_ptr<T>>;

// How a pool makes a new object and ends one it gives up.
template <class T>
class ICreationPolicy {
 public:
  virtual ~ICreationPolicy() = default;
  // A new object for the pool; may be null.
  virtual PoolRef<T> Create() = 0;
  // Ends an object that the pool gives up.
  virtual void Destroy(PoolRef<T> o) = 0;
};

// Makes objects with their parameterless constructor and destroys nothing.
template <class T>
class DefaultCreationPolicy : public ICreationPolicy<T> {
  static_assert(std::is_default_constructible_v<T>, "pooled types have a parameterless constructor");
  static_assert(!std::is_base_of_v<Tovra::Object, T>, "engine objects are made by the engine");

 public:
  DefaultCreationPolicy() = default;
  PoolRef<T> Create() final { return std::make_shared<T>(); }
  void Destroy(PoolRef<T> o) override {}
};

// Clones an engine object (a template object or component) for each new pooled
// object, and destroys pooled objects at once, within the call.
template <class T>
class InstantiateCreationPolicy : public ICreationPolicy<T> {
  static_assert(std::is_base_of_v<Tovra::Object, T>, "the template is an engine object");

 public:
  explicit InstantiateCreationPolicy(Tovra::Ref<T> _original) : m_Original(std::move(_original)) {}

  const Tovra::Ref<T>& original() const { return m_Original; }
  // A clone of the template while it is alive; null once it is null or destroyed.
  PoolRef<T> Create() override { return m_Original ? Tovra::Object::Instantiate(m_Original.get()) : nullptr; }
  // Destroys a live object at once; null or destroyed ones are ignored.
  void Destroy(PoolRef<T> o) override {
    if (o) Tovra::Object::DestroyImmediate(o.get());
  }

 private:
  Tovra::Ref<T> m_Original;
};

template <class T>
class ObjectPool {
 public:
  using Ref = PoolRef<T>;

  // A pool with `_creationPolicy` (null means none); with `useDispatched` it
  // tracks the objects it hands out.
  ObjectPool(bool useDispatched, std::shared_ptr<ICreationPolicy<T>> _creationPolicy) : ObjectPool(useDispatched) {
    m_CreationPolicy = std::move(_creationPolicy);
  }
  virtual ~ObjectPool() = 0;

  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  // The objects ready to be handed out; the last goes out first. Callers may change it.
  std::vector<Ref>& availableObjects() { return m_AvaliableObject; }
  // The objects handed out and not yet returned, in the order they went out;
  // null without tracking. Callers may change it.
  std::vector<Ref>* dispatchedObjects() { return m_DispatchedObjects.get(); }

  // The last available object (removed by value: the first element equal to it
  // goes), or a new one from the policy, which may be null. With tracking the
  // object is recorded as dispatched, null included. Raises
  // NullReferenceException when the pool is empty and has no policy.
  Ref Get() {
    Ref instance;
    if (!m_AvaliableObject.empty()) {
      instance = m_AvaliableObject.back();
      m_AvaliableObject.erase(std::find(m_AvaliableObject.begin(), m_AvaliableObject.end(), instance));
    } else {
      instance = Policy().Create();
    }
    if (m_DispatchedObjects) m_DispatchedObjects->push_back(instance);
    return instance;
  }

  // Makes `instance` available again. Ignored for null and, with tracking, for
  // an object that is not dispatched. Without tracking every non-null object is
  // appended, even one that is already available. Taken by value: the caller
  // may pass an entry of the dispatched list, which the removal would destroy.
  void Return(Ref instance) {
    if (m_DispatchedObjects) {
      auto it = std::find(m_DispatchedObjects->begin(), m_DispatchedObjects->end(), instance);
      if (it == m_DispatchedObjects->end() || !instance) return;
      m_DispatchedObjects->erase(it);
    } else if (!instance) {
      return;
    }
    m_AvaliableObject.push_back(std::move(instance));
  }

  // With tracking, returns the dispatched objects from the last to the first;
  // null entries (a policy that gave null) are dropped, since Return ignores
  // them. Without tracking does nothing.
  void ReturnAll() {
    if (!m_DispatchedObjects) return;
    while (!m_DispatchedObjects->empty()) {
      Ref last = m_DispatchedObjects->back();
      if (!last) {
        m_DispatchedObjects->pop_back();
        continue;
      }
      Return(last);
    }
  }

  // ReturnAll, then the policy's Destroy for every non-null available object
  // from first to last; both lists end empty. Raises NullReferenceException
  // when there is something to destroy and no policy.
  void Clear() {
    ReturnAll();
    for (const Ref& o : m_AvaliableObject)
      if (o) Policy().Destroy(o);
    m_AvaliableObject.clear();
    if (m_DispatchedObjects) m_DispatchedObjects->clear();
  }

 protected:
  // A pool without a policy: it can only hand out objects returned to it.
  explicit ObjectPool(bool useDispatched) {
    if (useDispatched) m_DispatchedObjects = std::make_unique<std::vector<Ref>>();
  }

 private:
  ICreationPolicy<T>& Policy() {
    if (!m_CreationPolicy) throw Sys::NullReferenceException();
    return *m_CreationPolicy;
  }

  std::vector<Ref> m_AvaliableObject;
  std::unique_ptr<std::vector<Ref>> m_DispatchedObjects;
  std::shared_ptr<ICreationPolicy<T>> m_CreationPolicy;
};

template <class T>
ObjectPool<T>::~ObjectPool() = default;

// A pool whose objects are made with their parameterless constructor.
template <class T>
class DefaultObjectPool : public ObjectPool<T> {
 public:
  explicit DefaultObjectPool(bool useDispatched)
      : ObjectPool<T>(useDispatched, std::make_shared<DefaultCreationPolicy<T>>()) {}
};

}  // namespace BraskCoreLib::ObjPool
