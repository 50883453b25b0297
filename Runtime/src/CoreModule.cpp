/*
 * Builds the module of built-in types once, on the first call to Module::Core(), and keeps it for
 * the life of the process. The build starts from the root object type, because a type needs the
 * pointers of the bases and interfaces it refers to. Types with a C++ counterpart are also entered
 * in the shared binding table, where TypeOf looks first. The order of the blocks therefore
 * matters: the interfaces come before the array type and List`1, and Char comes before String.
 */
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <typeindex>

#include "CppTypeBindings.h"
#include "Sys/Module.h"

namespace Sys {

namespace detail {

// The core types refer to each other, so they are made in one go; nothing here
// may ask for Module::Core() while it is being built.
Module* BuildCoreModule() {
  auto* core = new Module("System.Private.CoreLib", "System.Private.CoreLib");
  // Held for the whole build, since the binding table may only be touched under this lock. It is
  // recursive, so calls made below may take it again.
  std::lock_guard<std::recursive_mutex> guard(TypeLock());
  Module& m = *core;
  auto& cpp = CppTypeBindings();
  auto object = m.AddType("System.Object");
  object->SetBaseType(nullptr);
  // A new object is a shared pointer to an empty Object, so the box around it is not itself empty
  // and has an identity of its own.
  object->SetFactory([] { return Object(std::make_shared<Object>()); });
  cpp[std::type_index(typeid(Object))] = object.get();
  auto valueType = m.AddType("System.ValueType");
  valueType->SetAbstract(true);
  valueType->SetBaseType(object.get());
  auto enumType = m.AddType("System.Enum");
  enumType->SetBaseType(valueType.get());
  enumType->SetAbstract(true);
  auto interface = [&](const char* name, const Type* extends) {
    auto t = m.AddType(name);
    t->SetKind(Type::Kind::Interface);
    if (extends) t->AddInterface(extends);
    return t;
  };
  auto enumerable = interface("System.Collections.IEnumerable", nullptr);
  auto collection = interface("System.Collections.ICollection", enumerable.get());
  auto list = interface("System.Collections.IList", collection.get());
  auto arrayType = m.AddType("System.Array");
  arrayType->SetAbstract(true);
  arrayType->SetBaseType(object.get());
  arrayType->AddInterface(list.get());
  // Generic interfaces over their own parameter: IList`1[T] : ICollection`1[T] : IEnumerable`1[T].
  auto genericInterface = [&](const char* name, const Type* extendsDefinition, const Type* extendsPlain) {
    auto t = interface(name, nullptr);
    t->SetGenericParameters({"T"});
    // The parent is closed over this interface's own T, not the parent's parameter: IList`1 gets
    // ICollection`1 with IList's T as argument. The generic parameters must therefore be set
    // before this line.
    if (extendsDefinition) t->AddInterface(extendsDefinition->MakeGenericType({t->GetGenericArguments()[0]}));
    if (extendsPlain) t->AddInterface(extendsPlain);
    return t;
  };
  auto genericEnumerable = genericInterface("System.Collections.Generic.IEnumerable`1", nullptr, enumerable.get());
  auto genericCollection =
      genericInterface("System.Collections.Generic.ICollection`1", genericEnumerable.get(), nullptr);
  auto genericIList = genericInterface("System.Collections.Generic.IList`1", genericCollection.get(), nullptr);
  auto genericList = m.AddType("System.Collections.Generic.List`1");
  genericList->SetBaseType(object.get());
  genericList->SetGenericParameters({"T"});
  genericList->AddInterface(genericIList->MakeGenericType({genericList->GetGenericArguments()[0]}));
  genericList->AddInterface(list.get());
  auto attribute = m.AddType("System.Attribute");
  attribute->SetAbstract(true);
  attribute->SetBaseType(object.get());
  auto obsolete = m.AddType("System.ObsoleteAttribute");
  obsolete->SetBaseType(attribute.get());
  obsolete->SetSealed(true);
  obsolete->SetAttributeInherited(false);
  auto voidType = m.AddType("System.Void");
  voidType->SetKind(Type::Kind::Struct);
  voidType->SetBaseType(valueType.get());
  // void has no values, so it is bound by hand instead of through primitive, whose DescribeCpp
  // needs a T{} to box.
  cpp[std::type_index(typeid(void))] = voidType.get();
  // The type_identity tag carries a C++ type into the lambda as a value. DescribeCpp gives each
  // descriptor a boxed T{} as default and factory result, so Int32 yields 0 and Boolean yields
  // false.
  auto primitive = [&](auto tag, const char* name) {
    using T = typename decltype(tag)::type;
    auto t = m.AddType(name);
    t->SetKind(Type::Kind::Struct);
    t->SetBaseType(valueType.get());
    DescribeCpp<T>(t.get());
    cpp[std::type_index(typeid(T))] = t.get();
    return t;
  };
  primitive(std::type_identity<bool>{}, "System.Boolean");
  auto charType = primitive(std::type_identity<char16_t>{}, "System.Char");
  primitive(std::type_identity<int8_t>{}, "System.SByte");
  primitive(std::type_identity<uint8_t>{}, "System.Byte");
  primitive(std::type_identity<int16_t>{}, "System.Int16");
  primitive(std::type_identity<uint16_t>{}, "System.UInt16");
  primitive(std::type_identity<int32_t>{}, "System.Int32");
  primitive(std::type_identity<uint32_t>{}, "System.UInt32");
  auto int64Type = primitive(std::type_identity<int64_t>{}, "System.Int64");
  auto uint64Type = primitive(std::type_identity<uint64_t>{}, "System.UInt64");
  primitive(std::type_identity<float>{}, "System.Single");
  primitive(std::type_identity<double>{}, "System.Double");
  // long long is a type of its own beside int64_t (long) on this platform.
  cpp[std::type_index(typeid(long long))] = int64Type.get();
  cpp[std::type_index(typeid(unsigned long long))] = uint64Type.get();
  auto string = m.AddType("System.String");
  string->SetBaseType(object.get());
  string->SetSealed(true);
  string->AddInterface(genericEnumerable->MakeGenericType({charType.get()}));
  cpp[std::type_index(typeid(std::string))] = string.get();
  return core;
}

}  // namespace detail

// Initialization of the static is thread-safe: concurrent first callers wait until the build is
// complete.
const Module& Module::Core() {
  static const Module* core = detail::BuildCoreModule();
  return *core;
}

}  // namespace Sys
