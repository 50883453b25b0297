// New instances of a type through a cached activator made once per type:
//
//   std::shared_ptr<Monster> m = BraskCoreLib::InstanceCreator<Monster>::Create();
//
// The activator is a small method generated at run time. Where the platform
// cannot generate methods (the ahead-of-time target: Sys::RuntimeFeature off,
// the default), making it raises NotSupportedException "Operation is not
// supported on this platform."; the first use of InstanceCreator<T> fixes the
// outcome, so then every Create for that T raises that error.
//
// Instances of class types are std::shared_ptr<T>, of value types (see
// Sys::IsValueType) T itself.
#pragma once

#include <exception>
#include <memory>
#include <type_traits>

#include "Sys/Object.h"
#include "Sys/Reflection.h"

namespace BraskCoreLib {

namespace detail {
// See InstanceCreator::CreateCtor.
Sys::Func<Sys::Object> CreateActivator(const Sys::Type* type);
}  // namespace detail

template <class T>
  requires std::is_default_constructible_v<T>
class InstanceCreator {
 public:
  using ObjectActivator = Sys::Func<Sys::Object>;
  using Instance = std::conditional_t<Sys::IsValueType<T>, T, std::shared_ptr<T>>;

  InstanceCreator() = default;

  // A new instance on every call, from the cached activator; raises the error that
  // making the activator raised.
  static Instance Create() {
    const Outcome& outcome = Activator();
    if (outcome.error) std::rethrow_exception(outcome.error);
    return Sys::Unbox<Instance>(outcome.activator());
  }

  // An activator that calls the public parameterless constructor of `type`, generated
  // as the method "CreateInstance" returning `type`. Raises NullReferenceException
  // "type" for null, NotSupportedException where methods cannot be generated, and
  // MissingMethodException when `type` has no parameterless constructor.
  static ObjectActivator CreateCtor(const Sys::Type* type) { return detail::CreateActivator(type); }

 private:
  struct Outcome {
    ObjectActivator activator;
    std::exception_ptr error;
  };

  static const Outcome& Activator() {
    static const Outcome outcome = [] {
      try {
        return Outcome{CreateCtor(Sys::TypeOf<T>()), nullptr};
      } catch (...) {
        return Outcome{nullptr, std::current_exception()};
      }
    }();
    return outcome;
  }
};

}  // namespace BraskCoreLib
