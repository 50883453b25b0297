/*
 * Turns mangled symbols into readable C++ names through the ABI runtime.
 */
#include "Demangle.h"

#include <cxxabi.h>

#include <cstdlib>

namespace Sys::detail {

std::string Demangled(const char* mangled) {
  int status = 0;
  char* name = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  if (status != 0 || name == nullptr) return mangled;
  std::string out = name;
  // The demangler mallocs its result, so free, not delete.
  std::free(name);
  return out;
}

}  // namespace Sys::detail
