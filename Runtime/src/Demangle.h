// C++ symbol names as people read them, for error stacks and type names.
#pragma once

#include <string>

namespace Sys::detail {

// The demangled form of `mangled`; the text itself when it is no C++ mangled
// name (a C name such as main).
std::string Demangled(const char* mangled);

}  // namespace Sys::detail
