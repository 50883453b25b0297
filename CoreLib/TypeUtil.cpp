#include "TypeUtil.h"

#include <algorithm>
#include <utility>

#include "Sys/Culture.h"
#include "Sys/Exception.h"
#include "Sys/Text.h"

namespace BraskCoreLib {

namespace {

using Sys::Module;
using Sys::Type;

const Type* CoreType(const char* fullName) { return Module::Core().GetType(fullName).get(); }

const Type* ObsoleteAttribType() {
  static const Type* type = CoreType("System.ObsoleteAttribute");
  return type;
}

const Type* UntypedListInterface() {
  static const Type* type = CoreType("System.Collections.IList");
  return type;
}

const Type* GenericListDefinition() {
  static const Type* type = CoreType("System.Collections.Generic.List`1");
  return type;
}

// The core module, then the registry's modules in load order, as they stand now.
std::vector<const Module*> LoadedModules() {
  std::vector<const Module*> modules{&Module::Core()};
  for (const auto& module : Sys::ModuleRegistry::Instance().Modules()) modules.push_back(module.get());
  return modules;
}

// The types of `modules` that pass `test`, one at a time. Each module's list is
// read by index against its live size, so a step never holds an iterator into it.
Sys::Generator<const Type*> WalkTypes(std::vector<const Module*> modules, Sys::Func<bool, const Type*> test) {
  for (const Module* module : modules) {
    Sys::ThrowIfNull(module);
    for (std::size_t i = 0; i < module->TypeCount(); ++i) {
      const Type* type = module->TypeAt(i);
      if (test(type)) co_yield type;
    }
  }
}

TypeUtil::TypeSeq LoadedTypes(Sys::Func<bool, const Type*> test) {
  return TypeUtil::TypeSeq([test = std::move(test)] { return WalkTypes(LoadedModules(), test); });
}

const Type* FindTypeAmong(std::string_view typeName, const Type* baseType, bool useFullName, bool ignoreCase) {
  bool wantsArray = typeName.ends_with("[]");
  if (wantsArray) typeName.remove_suffix(2);
  auto same = [&](std::string_view name) {
    return ignoreCase ? Sys::EqualsOrdinalIgnoreCase(name, typeName) : name == typeName;
  };
  for (const Module* module : LoadedModules()) {
    for (std::size_t i = 0; i < module->TypeCount(); ++i) {
      const Type* type = module->TypeAt(i);
      bool named = same(type->FullName()) || (!useFullName && same(type->Name()));
      if (!named || (baseType != nullptr && !baseType->IsAssignableFrom(type))) continue;
      return wantsArray ? type->MakeArrayType() : type;
    }
  }
  return nullptr;
}

}  // namespace

const Type* TypeUtil::FindGenericInterface(const Type* type, const Type* genericInterface) {
  Sys::ThrowIfNull(type);
  return type->FindGenericInterface(genericInterface);
}

// Not inlined: the return address must lie in the caller's code.
__attribute__((noinline)) std::vector<const Type*> TypeUtil::getTypes(const Type* baseType, bool sort,
                                                                      const Module* assembly) {
  std::shared_ptr<const Module> calling;
  if (assembly == nullptr) {
    calling = SYS_CALLING_MODULE();
    assembly = calling.get();
  }
  std::vector<const Type*> found;
  if (assembly == nullptr) return found;
  for (std::size_t i = 0; i < assembly->TypeCount(); ++i) {
    const Type* type = assembly->TypeAt(i);
    Sys::ThrowIfNull(baseType);
    if (type->IsAbstract() || type == baseType) continue;
    bool fits = baseType->IsAssignableFrom(type) || (baseType->IsInterface() && baseType->IsGenericType() &&
                                                     type->FindGenericInterface(baseType) != nullptr);
    if (fits) found.push_back(type);
  }
  if (sort) {
    const Sys::CultureInfo& culture = Sys::CultureInfo::CurrentCulture();
    std::sort(found.begin(), found.end(),
              [&](const Type* a, const Type* b) { return culture.Compare(a->FullName(), b->FullName()) < 0; });
  }
  return found;
}

TypeUtil::TypeSeq TypeUtil::GetTypes(const Sys::Func<bool, const Type*>& predicate,
                                     const std::vector<const Module*>* assemblies) {
  Sys::Func<bool, const Type*> test = [predicate](const Type* type) { return !predicate || predicate(type); };
  if (assemblies == nullptr) return LoadedTypes(std::move(test));
  return TypeSeq([modules = *assemblies, test] { return WalkTypes(modules, test); });
}

TypeUtil::TypeSeq TypeUtil::GetTypesAssignableFrom(const Type* rootType) {
  return LoadedTypes([rootType](const Type* type) {
    Sys::ThrowIfNull(rootType);
    return rootType->IsAssignableFrom(type);
  });
}

TypeUtil::TypeSeq TypeUtil::GetTypesAssignableFrom(const Module* assemb, const Type* rootType) {
  Sys::Func<bool, const Type*> test = [rootType](const Type* type) {
    Sys::ThrowIfNull(rootType);
    return type != rootType && rootType->IsAssignableFrom(type);
  };
  return TypeSeq([assemb, test] { return WalkTypes({assemb}, test); });
}

bool TypeUtil::IsType(const Type* tp, const Type* assignableType) {
  if (tp == nullptr) return false;
  Sys::ThrowIfNull(assignableType);
  return assignableType->IsAssignableFrom(tp);
}

bool TypeUtil::IsType(const Type* tp, const std::vector<const Type*>& assignableTypes) {
  return std::any_of(assignableTypes.begin(), assignableTypes.end(),
                     [tp](const Type* assignable) { return IsType(tp, assignable); });
}

const Type* TypeUtil::FindType(std::string_view typeName, bool useFullName, bool ignoreCase) {
  if (typeName.empty()) return nullptr;
  return FindTypeAmong(typeName, nullptr, useFullName, ignoreCase);
}

const Type* TypeUtil::FindType(std::string_view typeName, const Type* baseType, bool useFullName, bool ignoreCase) {
  if (typeName.empty()) return nullptr;
  if (baseType == nullptr) throw Sys::ArgumentNullException("baseType");
  return FindTypeAmong(typeName, baseType, useFullName, ignoreCase);
}

const Type* TypeUtil::ParseType(std::string_view assembName, std::string_view typeName) {
  for (const Module* module : LoadedModules()) {
    if (module->SimpleName() != assembName && module->FullName() != assembName) continue;
    for (std::size_t i = 0; i < module->TypeCount(); ++i)
      if (module->TypeAt(i)->FullName() == typeName) return module->TypeAt(i);
    return nullptr;
  }
  return nullptr;
}

bool TypeUtil::IsListType(const Type* tp) { return IsListType(tp, false); }

bool TypeUtil::IsListType(const Type* tp, bool ignoreAsInterface) {
  if (tp == nullptr) return false;
  if (tp->IsArray()) return tp->GetArrayRank() == 1;
  if (ignoreAsInterface)
    return tp->IsConstructedGenericType() && tp->GetGenericTypeDefinition() == GenericListDefinition();
  return UntypedListInterface()->IsAssignableFrom(tp);
}

bool TypeUtil::IsListType(const Type* tp, const Type*& innerType) { return IsListType(tp, false, innerType); }

bool TypeUtil::IsListType(const Type* tp, bool ignoreAsInterface, const Type*& innerType) {
  innerType = nullptr;
  if (!IsListType(tp, ignoreAsInterface)) return false;
  if (tp->IsArray()) innerType = tp->GetElementType();
  else if (tp->IsGenericType()) innerType = tp->GetGenericArguments().front();
  else innerType = Sys::TypeOf<Sys::Object>();
  return true;
}

const Type* TypeUtil::GetElementTypeOfListType(const Type* tp) {
  if (tp == nullptr) return nullptr;
  if (tp->IsArray()) return tp->GetElementType();
  if (!UntypedListInterface()->IsAssignableFrom(tp)) return nullptr;
  return tp->IsGenericType() ? tp->GetGenericArguments().front() : Sys::TypeOf<Sys::Object>();
}

Sys::Object TypeUtil::GetDefaultValue(const Type* tp) {
  if (tp == nullptr) throw Sys::ArgumentNullException("tp");
  return tp->IsValueType() ? tp->GetDefaultValue() : Sys::Object();
}

bool TypeUtil::IsObsolete(const Sys::MemberInfo* member) {
  Sys::ThrowIfNull(member);
  return member->IsDefined(ObsoleteAttribType(), true);
}

}  // namespace BraskCoreLib
