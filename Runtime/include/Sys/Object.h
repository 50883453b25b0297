// Boxed values: any value passed where the runtime does not know its type
// (reflective calls, loosely typed settings).
//
//   Sys::Object boxed = 42;
//   int n = Sys::Unbox<int>(boxed);   // raises InvalidCastException for a non-int
#pragma once

#include <any>
#include <functional>
#include <string>
#include <typeinfo>
#include <utility>

#include "Sys/Exception.h"

namespace Sys {

using Object = std::any;

// Delegate shapes of the runtime. An empty std::function is a null callback.
template <class... Args>
using Action = std::function<void(Args...)>;
template <class R, class... Args>
using Func = std::function<R(Args...)>;

// Calls a callback where the system calls it: an empty (null) callback raises
// NullReferenceException (default message) instead of std::bad_function_call.
template <class R, class... P, class... A>
R Invoke(const std::function<R(P...)>& callback, A&&... args) {
  if (!callback) throw NullReferenceException();
  return callback(std::forward<A>(args)...);
}

// Readable name of a C++ type for error texts.
std::string TypeDisplayName(const std::type_info& type);

// The boxed value as T. Raises InvalidCastException when the box holds another
// type, and NullReferenceException when it is empty (a null reference) and T is a value.
template <class T>
T Unbox(const Object& box) {
  if (const T* value = std::any_cast<T>(&box)) return *value;
  if (!box.has_value()) {
    if constexpr (std::is_constructible_v<T, std::nullptr_t>) return T(nullptr);
    throw NullReferenceException();
  }
  throw InvalidCastException("Unable to cast object of type '" + TypeDisplayName(box.type()) + "' to type '" +
                             TypeDisplayName(typeid(T)) + "'.");
}

}  // namespace Sys
