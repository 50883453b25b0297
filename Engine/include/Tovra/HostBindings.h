// Operations that the host program supplies to the libraries at run time, by
// qualified name. The host registers each once at start-up; a library binds to
// one on its first call and keeps the binding for the life of the process.
//
//   // host, at start-up
//   Tovra::HostBindings::Register<void(float, float&)>("Game.Math::Half", &Half);
//   // library
//   static Tovra::HostOperation<void(float, float&)> half("Game.Math::Half");
//   float r;
//   half(3, r);   // raises Sys::MissingMethodException while the host supplies none
//
// Registration and binding may happen on any thread.
#pragma once

#include <atomic>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

namespace Tovra {

class HostBindings {
 public:
  // Registers (or replaces) the operation `qualifiedName` with the shape Fn.
  // A library that has already bound the name keeps its earlier binding.
  template <class Fn>
  static void Register(std::string_view qualifiedName, Fn* fn) {
    RegisterErased(qualifiedName, typeid(Fn), reinterpret_cast<Erased>(fn));
  }

  // The operation registered as `qualifiedName` with the shape Fn. Raises
  // Sys::MissingMethodException "Method not found: '<qualifiedName>'." when the
  // host supplies none, or one of another shape.
  template <class Fn>
  static Fn* Find(std::string_view qualifiedName) {
    return reinterpret_cast<Fn*>(FindErased(qualifiedName, typeid(Fn)));
  }

 private:
  using Erased = void (*)();
  static void RegisterErased(std::string_view qualifiedName, const std::type_info& shape, Erased fn);
  static Erased FindErased(std::string_view qualifiedName, const std::type_info& shape);
};

// One host operation as a library calls it: found on the first successful Get()
// and kept from then on. A failed lookup is not kept, so a later call looks again.
template <class Fn>
class HostOperation {
 public:
  explicit constexpr HostOperation(const char* qualifiedName) : name_(qualifiedName) {}

  // The bound operation. Raises Sys::MissingMethodException naming the
  // operation while the host supplies none.
  Fn* Get() const {
    Fn* fn = bound_.load(std::memory_order_acquire);
    if (fn == nullptr) {
      fn = HostBindings::Find<Fn>(name_);
      bound_.store(fn, std::memory_order_release);
    }
    return fn;
  }
  // Calls the bound operation (binding it first, as Get()).
  template <class... A>
  void operator()(A&&... args) const {
    Get()(std::forward<A>(args)...);
  }

 private:
  const char* name_;
  mutable std::atomic<Fn*> bound_{nullptr};
};

// The one HostOperation of a name that has static storage, made on first use:
//   Tovra::HostOperationOf<Shape, kName>()(args...);
template <class Fn, const char* QualifiedName>
const HostOperation<Fn>& HostOperationOf() {
  static const HostOperation<Fn> operation(QualifiedName);
  return operation;
}

}  // namespace Tovra
