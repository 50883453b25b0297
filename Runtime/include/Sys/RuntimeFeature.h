// Feature switches of the runtime: run-time code generation, off by default as
// on an ahead-of-time target.
//
//   Sys::RuntimeFeature::SetDynamicCodeSupported(true);
//   Sys::DynamicMethod method("Twice", Sys::TypeOf<int>());
//
// The switch is one process-wide atomic flag; any thread may read or set it.
#pragma once

#include <string>

#include "Sys/Type.h"

namespace Sys {

// The switch for generating code at run time.
class RuntimeFeature {
 public:
  // False by default: the target compiles ahead of time.
  static bool IsDynamicCodeSupported();
  static void SetDynamicCodeSupported(bool supported);
};

// A small method generated at run time. Construction raises NotSupportedException
// "Operation is not supported on this platform." while dynamic code is off.
class DynamicMethod {
 public:
  DynamicMethod(std::string name, const Type* returnType);
  const std::string& Name() const { return name_; }
  const Type* ReturnType() const { return returnType_; }
  // The generated method as a callable with the body's behaviour.
  template <class F>
  F CreateDelegate(F body) const {
    return body;
  }

 private:
  std::string name_;
  const Type* returnType_;
};

}  // namespace Sys
