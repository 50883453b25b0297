// Reflection helpers over the loaded code: types by base type, interface or name,
// list-like types and their element types, default values and the obsolete mark.
//
//   const Sys::Type* skill = BraskCoreLib::TypeUtil::FindType("Ketta.Battle.ISkill", true);
//   for (const Sys::Type* t : BraskCoreLib::TypeUtil::GetTypesAssignableFrom(skill)) ...
//   BraskCoreLib::TypeUtil::FindType("Monster[]");   // the array type over Monster
//
// The loaded modules are the core module (Sys::Module::Core()) followed by the
// modules of Sys::ModuleRegistry in load order; types are taken in each module's
// definition order. Types are descriptors (`const Sys::Type*`, null is absent).
//
// The three lazy sequences (GetTypes, both GetTypesAssignableFrom) do their work
// while the caller walks them: the module list is taken when a walk begins, every
// walk starts over, and Reset() of their enumerator raises NotSupportedException.
#pragma once

#include <string_view>
#include <vector>

#include "Sys/Generator.h"
#include "Sys/Object.h"
#include "Sys/Reflection.h"

namespace BraskCoreLib {

class TypeUtil {
 public:
  using TypeSeq = Sys::Enumerable<const Sys::Type*>;

  TypeUtil() = delete;

  // The first interface of `type` that is generic with the definition
  // `genericInterface`; null when none. Raises NullReferenceException for a null `type`.
  static const Sys::Type* FindGenericInterface(const Sys::Type* type, const Sys::Type* genericInterface);

  // Every type of `assembly` that is not abstract, is not `baseType` itself and is
  // assignable to `baseType` or, when `baseType` is a generic interface, implements
  // an interface constructed from it; in module order, or with `sort` by full name
  // under the current culture's comparison (equal names in no set order). A null
  // `assembly` is the module of the calling code (none registered: an empty list).
  // Raises NullReferenceException for a null `baseType` when a type is tested.
  static std::vector<const Sys::Type*> getTypes(const Sys::Type* baseType, bool sort = false,
                                                const Sys::Module* assembly = nullptr);

  // Every type of `assemblies` (copied at the call; null: all loaded modules), module
  // by module, for which `predicate` is empty or answers true.
  static TypeSeq GetTypes(const Sys::Func<bool, const Sys::Type*>& predicate,
                          const std::vector<const Sys::Module*>* assemblies = nullptr);
  // Every type of every loaded module that is assignable to `rootType`: `rootType`
  // itself, abstract types and interfaces included. A null `rootType` raises
  // NullReferenceException when the walk tests its first type.
  static TypeSeq GetTypesAssignableFrom(const Sys::Type* rootType);
  // Every type of `assemb` assignable to `rootType`, except `rootType` itself. Null
  // `assemb` or `rootType` raise NullReferenceException during the walk.
  static TypeSeq GetTypesAssignableFrom(const Sys::Module* assemb, const Sys::Type* rootType);

  // Whether `tp` is assignable to `assignableType`; false for a null `tp`. Raises
  // NullReferenceException for a null `assignableType` and a present `tp`.
  static bool IsType(const Sys::Type* tp, const Sys::Type* assignableType);
  // Whether `tp` is assignable to one of `assignableTypes`, tested in order up to the first hit.
  static bool IsType(const Sys::Type* tp, const std::vector<const Sys::Type*>& assignableTypes);

  // The first type of the loaded modules whose full name (`useFullName`) or whose
  // simple or full name (otherwise) equals `typeName`, ordinally, without regard to
  // case when `ignoreCase`. A name ending in "[]" finds the type named by the rest
  // and answers the one-dimensional array type over it. An empty name (the form
  // of an absent one) answers null.
  static const Sys::Type* FindType(std::string_view typeName, bool useFullName = false, bool ignoreCase = false);
  // The same among the types assignable to `baseType` (itself included). An empty
  // name answers null first; then a null `baseType` raises ArgumentNullException
  // (parameter "baseType").
  static const Sys::Type* FindType(std::string_view typeName, const Sys::Type* baseType, bool useFullName = false,
                                   bool ignoreCase = false);
  // In the first loaded module whose simple or full name equals `assembName`, the
  // first type whose full name equals `typeName` (both exact); null when either is missing.
  static const Sys::Type* ParseType(std::string_view assembName, std::string_view typeName);

  // A list type is a one-dimensional array or a type implementing the untyped list
  // interface (System.Collections.IList; the generic list implements it). A type that
  // implements only the typed IList`1 is not one.
  // False for null; an array counts when its rank is 1.
  static bool IsListType(const Sys::Type* tp);
  // With `ignoreAsInterface`, a non-array counts only when it is a constructed generic list.
  static bool IsListType(const Sys::Type* tp, bool ignoreAsInterface);
  // As the forms above; `innerType` is null unless the answer is true, and then the
  // array's element type, the first generic argument, or System.Object for a
  // non-generic list type.
  static bool IsListType(const Sys::Type* tp, const Sys::Type*& innerType);
  static bool IsListType(const Sys::Type* tp, bool ignoreAsInterface, const Sys::Type*& innerType);
  // Null for null; an array's element type (any rank); for a list type its first
  // generic argument or System.Object when it is not generic; null otherwise.
  static const Sys::Type* GetElementTypeOfListType(const Sys::Type* tp);

  // A value type's default instance (every field zero), boxed; an empty box for any
  // other type. Raises ArgumentNullException (parameter "tp") for null.
  static Sys::Object GetDefaultValue(const Sys::Type* tp);
  // Whether `member` carries System.ObsoleteAttribute (or a type derived from it),
  // inherited attributes included (the obsolete mark itself is not inherited).
  // Raises NullReferenceException for null.
  static bool IsObsolete(const Sys::MemberInfo* member);
};

}  // namespace BraskCoreLib
