// The reflection registry: loaded code modules, their types and the public
// static methods that can be called by name.
//
// A code module registers itself from its entry point through a ModuleBuilder:
//
//   extern "C" void SysModuleMain(Sys::ModuleBuilder& m) {
//     m.Name("Ketta", "Ketta, Version=1.0.0.0");
//     m.Type("Ketta.Boot.HotUpdateLoginPreparer").StaticMethod("PrepareLoginScene", &Prepare);
//     auto shape = m.Type("Ketta.IShape").Interface().Get();
//     m.Type("Ketta.Circle").Implements(shape.get()).Cpp<Circle>();
//   }
//
// and callers look it up: module->GetType(fullName)->GetMethod(name)->Invoke(args).
//
// C++ types map to descriptors through Sys::TypeOf<T>():
//   TypeOf<int>()->Name() == "Int32"; TypeOf<std::string>()->FullName() == "System.String";
//   TypeOf<std::vector<T>>() is "System.Collections.Generic.List`1" over TypeOf<T>();
//   an enum described with SYS_ENUM has its members; any other class gets a descriptor
//   named after its C++ name ("A::B::C" -> full name "A.B.C", name "C") unless a module
//   bound it with TypeBuilder::Cpp<T>().
//
// Conventions:
// - One type is one descriptor: array types and constructed generic types are made
//   once and cached, so descriptors compare by address.
// - Descriptors live as long as their module; the core types, the descriptors made by
//   TypeOf and the modules in the registry live for the whole process.
// - Full names: "Ns.Name", arrays "Ns.Name[]" / "Ns.Name[,]", constructed generics
//   "Ns.Name`1[Arg.FullName,...]" (the managed ToString form, without assembly names).
// - The core types (System.Object, System.String, the primitives, System.Array,
//   System.Enum, System.Attribute, System.ObsoleteAttribute, the collection
//   interfaces and List`1) sit in Module::Core(), which is not one of the loaded
//   modules of ModuleRegistry::Modules().
// - Reference types are held as std::shared_ptr<T>; the factory of a class type
//   answers a boxed std::shared_ptr<T>, of a value type a boxed T.
// - Run-time method generation is off by default (the ahead-of-time target);
//   DynamicMethod raises NotSupportedException "Operation is not supported on this
//   platform." then.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Sys/Exception.h"
#include "Sys/Object.h"

namespace Sys {

class Module;
class Type;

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

  // Registration (ModuleBuilder::TypeBuilder and the core module use these).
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

 protected:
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
  Func<Object> defaultValue_;
  Func<Object> factory_;
  const std::type_info* cpp_ = nullptr;
  mutable std::map<int, std::unique_ptr<Type>> arrays_;
  mutable std::map<std::vector<const Type*>, std::unique_ptr<Type>> constructed_;
};

class Module {
 public:
  Module(std::string simpleName, std::string fullName);

  const std::string& SimpleName() const { return simpleName_; }
  const std::string& FullName() const { return fullName_; }

  // The type with that full name (exact), null when absent.
  std::shared_ptr<Type> GetType(const std::string& fullName) const;
  // Types in definition order.
  const std::vector<std::shared_ptr<Type>>& Types() const { return types_; }

  std::shared_ptr<Type> AddType(const std::string& fullName);

  // Load address of the shared object whose code named this module, null when unknown.
  const void* CodeBase() const { return codeBase_; }
  void SetCodeBase(const void* base) { codeBase_ = base; }

  // The module of the core types ("System.Private.CoreLib").
  static const Module& Core();

 private:
  std::string simpleName_;
  std::string fullName_;
  std::vector<std::shared_ptr<Type>> types_;
  const void* codeBase_ = nullptr;
};

// Per-enum member lists, written with SYS_ENUM.
template <class E>
struct EnumMembers;

// Opt-in for C++ classes and structs that are value types of the managed model
// (their default is T{}, boxed by value): template <> inline constexpr bool Sys::IsValueType<V> = true;
template <class T>
inline constexpr bool IsValueType = std::is_arithmetic_v<T> || std::is_enum_v<T>;

namespace detail {
template <class E>
concept DescribedEnum = requires { EnumMembers<E>::kNames; };
template <class T>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {
  using element = U;
};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class U>
struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {
  using element = U;
};

const Type* FindCppType(const std::type_info& type);
// Binds a C++ type to a descriptor (a later binding replaces an earlier one).
void BindCppType(const std::type_info& type, const Type* descriptor);
// A descriptor of the core module or the TypeOf module named after the C++ type.
Type* MakeCppType(const std::type_info& type, Type::Kind kind);
const Type* ListOf(const Type* element);
std::vector<EnumMember> ParseEnumMembers(const char* names, const std::vector<int64_t>& values);
// Serializes building descriptors made on first use.
std::recursive_mutex& TypeLock();

template <class T>
void DescribeCpp(Type* t) {
  t->SetCppType(&typeid(T));
  if constexpr (IsValueType<T>) {
    t->SetDefaultValue([] { return Object(T{}); });
    if constexpr (std::is_default_constructible_v<T>) t->SetFactory([] { return Object(T{}); });
  } else if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    t->SetFactory([] { return Object(std::make_shared<T>()); });
  }
}

template <class T>
const Type* TypeOfSlow();
}  // namespace detail

// The descriptor of a C++ type (see the header comment); never null.
template <class T>
const Type* TypeOf() {
  using U = std::remove_cvref_t<T>;
  if (const Type* known = detail::FindCppType(typeid(U))) return known;
  return detail::TypeOfSlow<U>();
}

template <class E>
  requires std::is_enum_v<E>
std::string EnumName(E value) {
  return TypeOf<E>()->EnumToString(static_cast<int64_t>(value));
}

// The managed runtime's enum parse over an enum descriptor. White space around the
// text is ignored. A text that begins with a digit, "-" or "+" and is a valid
// decimal integer gives that number without a membership test; outside the
// underlying type's range it raises OverflowException ("Value was either too large
// or too small for an Int32." and the like). Any other text is a list of member names
// separated by ",", each trimmed and compared ordinally (without regard to case when
// `ignoreCase`), whose values are OR-ed. Raises ArgumentNullException (parameter
// "value") for an absent text, ArgumentException "Must specify valid information for
// parsing in the string." (parameter "value") for an empty or blank one, and
// ArgumentException "Requested value '<text>' was not found." for an unknown name;
// ArgumentException "Type provided must be an Enum." (parameter "enumType") for a
// type that is not an enum. The answer is the number sign-extended to 64 bits.
int64_t EnumParse(const Type* enumType, std::optional<std::string_view> value, bool ignoreCase = false);
// The same without raising for the text: false on any failure (result then 0).
bool EnumTryParse(const Type* enumType, std::optional<std::string_view> value, bool ignoreCase, int64_t& result);

template <class E>
  requires std::is_enum_v<E>
E ParseEnum(std::optional<std::string_view> value, bool ignoreCase = false) {
  return static_cast<E>(EnumParse(TypeOf<E>(), value, ignoreCase));
}
template <class E>
  requires std::is_enum_v<E>
bool TryParseEnum(std::optional<std::string_view> value, bool ignoreCase, E& result) {
  int64_t number = 0;
  bool ok = EnumTryParse(TypeOf<E>(), value, ignoreCase, number);
  result = static_cast<E>(number);
  return ok;
}

namespace detail {
// The text form of boxed enums for formatting.
void RegisterEnumFormatting(const std::type_info& type, const Type* (*typeOf)(),
                            int64_t (*number)(const Object&));

template <class T>
const Type* TypeOfSlow() {
  std::lock_guard<std::recursive_mutex> guard(TypeLock());
  if (const Type* known = FindCppType(typeid(T))) return known;
  if constexpr (IsSharedPtr<T>::value) {
    const Type* t = TypeOf<typename IsSharedPtr<T>::element>();
    BindCppType(typeid(T), t);
    return t;
  } else if constexpr (IsVector<T>::value) {
    const Type* t = ListOf(TypeOf<typename IsVector<T>::element>());
    BindCppType(typeid(T), t);
    return t;
  } else if constexpr (std::is_enum_v<T>) {
    Type* t = MakeCppType(typeid(T), Type::Kind::Enum);
    std::vector<EnumMember> members;
    if constexpr (DescribedEnum<T>) {
      std::vector<int64_t> values;
      for (T v : EnumMembers<T>::Values()) values.push_back(static_cast<int64_t>(v));
      members = ParseEnumMembers(EnumMembers<T>::kNames, values);
    }
    t->SetEnum(TypeOf<std::underlying_type_t<T>>(), std::move(members));
    DescribeCpp<T>(t);
    BindCppType(typeid(T), t);
    RegisterEnumFormatting(typeid(T), &TypeOf<T>,
                           [](const Object& box) { return static_cast<int64_t>(std::any_cast<T>(box)); });
    return t;
  } else {
    Type* t = MakeCppType(typeid(T), IsValueType<T> ? Type::Kind::Struct : Type::Kind::Class);
    if constexpr (std::is_abstract_v<T>) t->SetAbstract(true);
    DescribeCpp<T>(t);
    BindCppType(typeid(T), t);
    return t;
  }
}
}  // namespace detail

// What a module's entry point fills in.
class ModuleBuilder {
 public:
  class TypeBuilder {
   public:
    explicit TypeBuilder(std::shared_ptr<Sys::Type> type) : type_(std::move(type)) {}

    template <class R, class... Args>
    TypeBuilder& StaticMethod(const std::string& name, R (*fn)(Args...)) {
      type_->AddMethod(std::make_shared<MethodInfo>(
          name, std::vector<const std::type_info*>{&typeid(std::decay_t<Args>)...},
          [fn](const std::vector<Object>& args) -> Object {
            return CallUnboxed(fn, args, std::index_sequence_for<Args...>{});
          }));
      return *this;
    }

    TypeBuilder& Interface() {
      type_->SetKind(Sys::Type::Kind::Interface);
      return *this;
    }
    TypeBuilder& Struct() {
      type_->SetKind(Sys::Type::Kind::Struct);
      return *this;
    }
    TypeBuilder& Abstract() {
      type_->SetAbstract(true);
      return *this;
    }
    // Abstract and sealed, as a static class is.
    TypeBuilder& Static() {
      type_->SetAbstract(true);
      type_->SetSealed(true);
      return *this;
    }
    TypeBuilder& Base(const Sys::Type* base) {
      type_->SetBaseType(base);
      return *this;
    }
    TypeBuilder& Implements(const Sys::Type* interface) {
      type_->AddInterface(interface);
      return *this;
    }
    // Makes the type a generic definition; its parameters are GenericParameter(i).
    TypeBuilder& GenericParameters(const std::vector<std::string>& names) {
      type_->SetGenericParameters(names);
      return *this;
    }
    // Raises IndexOutOfRangeException for a position the type does not have.
    const Sys::Type* GenericParameter(int position) const {
      auto parameters = type_->GetGenericArguments();
      if (position < 0 || static_cast<std::size_t>(position) >= parameters.size()) throw IndexOutOfRangeException();
      return parameters[position];
    }
    TypeBuilder& Enum(const Sys::Type* underlying, std::vector<EnumMember> members) {
      type_->SetKind(Sys::Type::Kind::Enum);
      type_->SetEnum(underlying, std::move(members));
      return *this;
    }
    TypeBuilder& Attribute(const Sys::Type* attributeType, Object value = {}) {
      type_->AddAttribute({attributeType, std::move(value)});
      return *this;
    }
    // For attribute types: whether derived types inherit the attribute.
    TypeBuilder& AttributeUsage(bool inherited) {
      type_->SetAttributeInherited(inherited);
      return *this;
    }
    // Attaches an attribute to the method added last.
    TypeBuilder& MethodAttribute(const Sys::Type* attributeType, Object value = {});
    // Adds a field, optionally carrying one attribute.
    TypeBuilder& Field(const std::string& name, const Sys::Type* fieldType, const Sys::Type* attributeType = nullptr,
                       Object value = {});
    TypeBuilder& Factory(Func<Object> make) {
      type_->SetFactory(std::move(make));
      return *this;
    }
    // The default instance of a value type that no C++ type stands for.
    TypeBuilder& Default(Func<Object> make) {
      type_->SetDefaultValue(std::move(make));
      return *this;
    }
    // Binds the C++ type: TypeOf<T>() answers this descriptor from then on, and its
    // default value and factory come from T (see IsValueType). The binding is for the
    // process, so only a module that stays loaded (one in the registry) should bind.
    template <class T>
    TypeBuilder& Cpp() {
      if constexpr (IsValueType<T> && !std::is_enum_v<T>) {
        if (type_->GetKind() == Sys::Type::Kind::Class) type_->SetKind(Sys::Type::Kind::Struct);
      }
      detail::DescribeCpp<T>(type_.get());
      detail::BindCppType(typeid(T), type_.get());
      return *this;
    }
    const std::shared_ptr<Sys::Type>& Get() const { return type_; }

   private:
    template <class R, class... Args, std::size_t... I>
    static Object CallUnboxed(R (*fn)(Args...), const std::vector<Object>& args, std::index_sequence<I...>) {
      if constexpr (std::is_void_v<R>) {
        fn(Unbox<std::decay_t<Args>>(args[I])...);
        return {};
      } else {
        return Object(fn(Unbox<std::decay_t<Args>>(args[I])...));
      }
    }
    std::shared_ptr<Sys::Type> type_;
  };

  ModuleBuilder();
  // Names the module; also records which shared object's code called it, for
  // ModuleRegistry::ModuleOfAddress.
  void Name(std::string simpleName, std::string fullName);
  TypeBuilder Type(const std::string& fullName);
  // The module built so far; null before Name() was called.
  std::shared_ptr<Module> Build() const { return module_; }

 private:
  std::shared_ptr<Module> module_;
};

// Signature of the one entry point that every code module exports.
using ModuleMainFn = void (*)(ModuleBuilder&);
inline constexpr const char* kModuleMainSymbol = "SysModuleMain";

// Process-wide list of loaded modules, in load order.
class ModuleRegistry {
 public:
  static ModuleRegistry& Instance();

  void Add(std::shared_ptr<Module> module);
  const std::vector<std::shared_ptr<Module>>& Modules() const { return modules_; }
  // The last loaded module of that simple name, null when none.
  std::shared_ptr<Module> FindBySimpleName(const std::string& simpleName) const;
  // The last loaded module named from the shared object that holds `codeAddress`,
  // null when none. The module of the calling code is
  //   ModuleOfAddress(__builtin_return_address(0))
  // taken in a function that is not inlined into its caller (SYS_CALLING_MODULE()).
  std::shared_ptr<Module> ModuleOfAddress(const void* codeAddress) const;

 private:
  std::vector<std::shared_ptr<Module>> modules_;
};

#define SYS_CALLING_MODULE() (::Sys::ModuleRegistry::Instance().ModuleOfAddress(__builtin_return_address(0)))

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

// Describes an enum's members for Sys::TypeOf, at global scope after the enum:
//   SYS_ENUM(CommonLib::LanguageType, None, Korean, English)
#define SYS_ENUM(EnumType, ...)                                             \
  template <>                                                               \
  struct Sys::EnumMembers<EnumType> {                                       \
    static constexpr const char* kNames = #__VA_ARGS__;                     \
    static auto Values() {                                                  \
      using enum EnumType;                                                  \
      return std::array{__VA_ARGS__};                                       \
    }                                                                       \
    /* Describes the enum at load time, so boxed values format by name. */ \
    static inline const bool kDescribed = (::Sys::TypeOf<EnumType>(), true); \
  };
