#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "CppTypeBindings.h"
#include "Demangle.h"
#include "Sys/Module.h"
#include "Sys/TypeOf.h"

namespace Sys {

std::string TypeDisplayName(const std::type_info& type) { return detail::Demangled(type.name()); }

namespace {

// Descriptors that TypeOf makes for C++ types no module bound.
Module& CppModule() {
  static auto* module = new Module("Sys.CppTypes", "Sys.CppTypes");
  return *module;
}

}  // namespace

namespace detail {

std::unordered_map<std::type_index, const Type*>& CppTypeBindings() {
  static auto* bindings = new std::unordered_map<std::type_index, const Type*>();
  return *bindings;
}

std::recursive_mutex& TypeLock() {
  static auto* lock = new std::recursive_mutex();
  return *lock;
}

const Type* FindCppType(const std::type_info& type) {
  Module::Core();
  std::lock_guard<std::recursive_mutex> guard(TypeLock());
  auto& map = CppTypeBindings();
  auto it = map.find(std::type_index(type));
  return it == map.end() ? nullptr : it->second;
}

void BindCppType(const std::type_info& type, const Type* descriptor) {
  std::lock_guard<std::recursive_mutex> guard(TypeLock());
  CppTypeBindings()[std::type_index(type)] = descriptor;
}

EditableType* MakeCppType(const std::type_info& type, Type::Kind kind) {
  std::string name = TypeDisplayName(type);
  std::string full;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name.compare(i, 2, "::") == 0) {
      full += '.';
      ++i;
    } else {
      full += name[i];
    }
  }
  std::lock_guard<std::recursive_mutex> guard(TypeLock());
  EditableType* t = CppModule().AddType(full).get();
  t->SetKind(kind);
  return t;
}

const Type* ListOf(const Type* element) {
  return Module::Core().GetType("System.Collections.Generic.List`1")->MakeGenericType({element});
}

}  // namespace detail

}  // namespace Sys
