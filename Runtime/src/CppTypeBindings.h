// The runtime's table of C++ types bound to descriptors (what TypeOf answers
// first). Read and changed only under detail::TypeLock().
#pragma once

#include <typeindex>
#include <unordered_map>

#include "Sys/Type.h"

namespace Sys::detail {

std::unordered_map<std::type_index, const Type*>& CppTypeBindings();

}  // namespace Sys::detail
