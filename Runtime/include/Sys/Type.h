// Type descriptors of the reflection registry: types, their methods, fields and
// attributes. Callers see descriptors as const; only the module builder and the
// runtime's own type bindings change them, through detail::EditableType.
//
//   const Sys::Type* t = Sys::TypeOf<int>();
//   t->FullName();                                   // "System.Int32"
//   t->MakeArrayType()->FullName();                  // "System.Int32[]"
//
// One type is one descriptor: array types and constructed generic types are made
// once and cached, so descriptors compare by address. Full names: "Ns.Name",
// arrays "Ns.Name[]" / "Ns.Name[,]", constructed generics
// "Ns.Name`1[Arg.FullName,...]" (the managed ToString form, without assembly names).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Sys/Exception.h"
#include "Sys/Object.h"

namespace Sys {

class Module;
class Type;

namespace detail {
class EnumNameIndex;
}  // namespace detail

// An attribute attached to a type, method or field; `value` holds its data.
struct CustomAttribute {
  const Type* type = nullptr;
  Object value;
};

// What types, methods and fields share: the declaring type and attributes.
class MemberInfo {
 public:
  virtual ~MemberInfo() = default;
  // The type that declares this member; null for a type that is not nested.
  const Type* DeclaringType() const { return declaringType_; }
  // The attributes attached to this member itself, in attachment order.
  const std::vector<CustomAttribute>& CustomAttributes() const { return attributes_; }
  // Whether the member carries an attribute of `attributeType` or of a type derived
  // from it. With `inherit`, a type also counts the attributes of its base types
  // whose attribute type is inheritable. False for a null `attributeType`.
  bool IsDefined(const Type* attributeType, bool inherit = true) const;
  std::vector<CustomAttribute> GetCustomAttributes(const Type* attributeType, bool inherit = true) const;

  // Registration.
  void AddAttribute(CustomAttribute attribute) { attributes_.push_back(std::move(attribute)); }

 protected:
  // The member whose inheritable attributes this one also carries (a type's base type).
  virtual const MemberInfo* InheritsFrom() const { return nullptr; }

 private:
  friend class Type;
  mutable const Type* declaringType_ = nullptr;
  std::vector<CustomAttribute> attributes_;
};

// A public static method.
class MethodInfo : public MemberInfo {
 public:
  using Invoker = std::function<Object(const std::vector<Object>&)>;
  MethodInfo(std::string name, std::vector<const std::type_info*> parameters, Invoker invoker);

  const std::string& Name() const { return name_; }
  const std::vector<const std::type_info*>& ParameterTypes() const { return parameters_; }

  // Calls the method with the boxed arguments; answers the boxed result (empty for void).
  // Raises ArgumentException "Parameter count mismatch." for a wrong count, InvalidCastException
  // for an argument of another type, and TargetInvocationException (inner: the callee's error)
  // when the method itself raises.
  Object Invoke(const std::vector<Object>& args) const;

 private:
  std::string name_;
  std::vector<const std::type_info*> parameters_;
  Invoker invoker_;
};

// A field (or property) known by name, for attribute queries.
class FieldInfo : public MemberInfo {
 public:
  FieldInfo(std::string name, const Type* fieldType) : name_(std::move(name)), fieldType_(fieldType) {}
  const std::string& Name() const { return name_; }
  const Type* FieldType() const { return fieldType_; }

 private:
  std::string name_;
  const Type* fieldType_;
};

struct EnumMember {
  std::string name;
  // The member's number, sign-extended from the underlying width.
  int64_t value;
};

class Type : public MemberInfo {
 public:
  enum class Kind { Class, Interface, Struct, Enum, Array, GenericParameter };

  // A class of that full name in `module` (base System.Object unless set otherwise).
  Type(std::string fullName, const Module* module);
  ~Type() override;

  const std::string& FullName() const { return fullName_; }
  // The simple name: the part after the last '.' outside generic arguments
  // ("List`1", "Int32[]").
  std::string Name() const { return name_; }
  // The part before the last '.', empty for a type in no namespace.
  std::string Namespace() const { return namespace_; }
  const Module* GetModule() const { return module_; }

  // The public static method of that name, null when the type has none.
  // With several of one name the first registered one is answered.
  std::shared_ptr<const MethodInfo> GetMethod(const std::string& name) const;
  const std::vector<std::shared_ptr<const MethodInfo>>& Methods() const { return methods_; }
  // The field of that name, null when none.
  std::shared_ptr<const FieldInfo> GetField(const std::string& name) const;
  const std::vector<std::shared_ptr<const FieldInfo>>& Fields() const { return fields_; }

  Kind GetKind() const { return kind_; }
  bool IsInterface() const { return kind_ == Kind::Interface; }
  bool IsClass() const { return kind_ == Kind::Class || kind_ == Kind::Array; }
  bool IsValueType() const { return kind_ == Kind::Struct || kind_ == Kind::Enum; }
  bool IsEnum() const { return kind_ == Kind::Enum; }
  bool IsArray() const { return kind_ == Kind::Array; }
  bool IsGenericParameter() const { return kind_ == Kind::GenericParameter; }
  // Interfaces and static classes count as abstract.
  bool IsAbstract() const { return abstract_ || kind_ == Kind::Interface; }
  bool IsSealed() const { return sealed_; }
  // A generic definition or a type constructed from one.
  bool IsGenericType() const { return genericDefinition_ != nullptr || !genericParameters_.empty(); }
  bool IsGenericTypeDefinition() const { return !genericParameters_.empty(); }
  bool IsConstructedGenericType() const { return genericDefinition_ != nullptr; }

  // Null for System.Object, interfaces and generic parameters. Unless set, the kind
  // implies it: System.Object for classes, System.ValueType for structs, System.Enum
  // for enums, System.Array for arrays.
  const Type* BaseType() const;
  // Every interface: the declared ones, the interfaces they extend, and those of the
  // base types; each once, in that order.
  std::vector<const Type*> GetInterfaces() const;
  // The first interface that is generic with that definition, null when none.
  const Type* FindGenericInterface(const Type* definition) const;
  // Raises InvalidOperationException "This operation is only valid on generic types."
  // for a type that is not generic; a definition answers itself.
  const Type* GetGenericTypeDefinition() const;
  // The arguments of a constructed type, the parameters of a definition, else empty.
  std::vector<const Type*> GetGenericArguments() const;
  // The cached type constructed over `arguments`. Raises InvalidOperationException
  // "<name> is not a GenericTypeDefinition." for another type and ArgumentException
  // "The number of generic arguments provided doesn't equal the arity of the generic
  // type definition." (parameter "instantiation") for a wrong count or a null argument.
  const Type* MakeGenericType(const std::vector<const Type*>& arguments) const;
  // Position of a generic parameter, -1 otherwise.
  int GenericParameterPosition() const { return genericPosition_; }

  // The cached array type over this one; raises ArgumentException for a rank below 1.
  const Type* MakeArrayType(int rank = 1) const;
  // 0 for a non-array.
  int GetArrayRank() const { return rank_; }
  // The element type of an array, null otherwise.
  const Type* GetElementType() const { return element_; }

  // Whether a value of `other` can be stored in a variable of this type: the same
  // type, a base class, or an implemented interface. False for null.
  bool IsAssignableFrom(const Type* other) const;
  bool IsSubclassOf(const Type* other) const;

  // Enum members in declaration order.
  const std::vector<EnumMember>& EnumMembers() const { return enumMembers_; }
  // Members in value order: by the number read as unsigned at the underlying width
  // (so negative numbers come last), declaration order among equal numbers.
  std::vector<std::string> GetEnumNames() const;
  std::vector<int64_t> GetEnumValues() const;
  // Raises ArgumentException "Type provided must be an Enum." (parameter "enumType")
  // for a type that is not an enum.
  const Type* GetEnumUnderlyingType() const;
  // The member name of `value` (the first in value order), else the number in decimal.
  std::string EnumToString(int64_t value) const;
  // The members' names hashed for the enum parse (Sys/Enum.h): built at the first
  // call from any thread, kept until the members are set again.
  const detail::EnumNameIndex& EnumNames() const;

  // Whether this attribute type's attributes are inherited by derived types.
  bool AttributeInherited() const { return attributeInherited_; }

  // A value type's default (every field zero), boxed; an empty box for other types.
  Object GetDefaultValue() const;
  bool HasDefaultConstructor() const { return static_cast<bool>(factory_); }
  // A new instance through the parameterless constructor. Raises MissingMethodException
  // "No parameterless constructor defined for type '<full name>'." when there is none.
  Object CreateInstance() const;
  // The C++ type bound to this descriptor, null when none.
  const std::type_info* CppType() const { return cpp_; }

  // What the module builder and the runtime's own bindings change, through
  // detail::EditableType; callers only ever hold a const Type.
 protected:
  void AddMethod(std::shared_ptr<const MethodInfo> method);
  void AddField(std::shared_ptr<const FieldInfo> field);
  void SetKind(Kind kind);
  void SetAbstract(bool abstract) { abstract_ = abstract; }
  void SetSealed(bool sealed) { sealed_ = sealed; }
  void SetBaseType(const Type* base) {
    base_ = base;
    baseSet_ = true;
  }
  void AddInterface(const Type* interface) { interfaces_.push_back(interface); }
  // Makes this a generic definition with parameters of those names.
  void SetGenericParameters(const std::vector<std::string>& names);
  void SetEnum(const Type* underlying, std::vector<EnumMember> members);
  void SetAttributeInherited(bool inherited) { attributeInherited_ = inherited; }
  void SetDefaultValue(Func<Object> make) { defaultValue_ = std::move(make); }
  void SetFactory(Func<Object> make) { factory_ = std::move(make); }
  void SetCppType(const std::type_info* type) { cpp_ = type; }

  const MemberInfo* InheritsFrom() const override { return BaseType(); }

 private:
  void SetNames(std::string fullName, std::string name);
  const Type* Substitute(const Type* t, const std::vector<const Type*>& arguments) const;

  std::string fullName_;
  std::string name_;
  std::string namespace_;
  const Module* module_;
  std::vector<std::shared_ptr<const MethodInfo>> methods_;
  std::vector<std::shared_ptr<const FieldInfo>> fields_;
  Kind kind_ = Kind::Class;
  bool abstract_ = false;
  bool sealed_ = false;
  bool attributeInherited_ = true;
  const Type* base_ = nullptr;
  bool baseSet_ = false;
  std::vector<const Type*> interfaces_;
  std::vector<std::unique_ptr<Type>> genericParameters_;
  const Type* genericDefinition_ = nullptr;
  std::vector<const Type*> genericArguments_;
  int genericPosition_ = -1;
  const Type* element_ = nullptr;
  int rank_ = 0;
  const Type* enumUnderlying_ = nullptr;
  std::vector<EnumMember> enumMembers_;
  mutable std::atomic<const detail::EnumNameIndex*> enumNames_{nullptr};
  Func<Object> defaultValue_;
  Func<Object> factory_;
  const std::type_info* cpp_ = nullptr;
  mutable std::map<int, std::unique_ptr<Type>> arrays_;
  mutable std::map<std::vector<const Type*>, std::unique_ptr<Type>> constructed_;
};

namespace detail {

// A descriptor while it is being described: what ModuleBuilder::TypeBuilder, the
// core module and TypeOf's bindings see. Every descriptor a module holds is one;
// callers get them as const Type.
class EditableType : public Type {
 public:
  using Type::AddAttribute;
  using Type::AddField;
  using Type::AddInterface;
  using Type::AddMethod;
  using Type::SetAbstract;
  using Type::SetAttributeInherited;
  using Type::SetBaseType;
  using Type::SetCppType;
  using Type::SetDefaultValue;
  using Type::SetEnum;
  using Type::SetFactory;
  using Type::SetGenericParameters;
  using Type::SetKind;
  using Type::SetSealed;
  using Type::Type;
};

}  // namespace detail

}  // namespace Sys
