// Code modules, the builder a module's entry point fills in, and the
// process-wide registry of loaded modules.
//
//   extern "C" void SysModuleMain(Sys::ModuleBuilder& m) {
//     m.Name("Ketta", "Ketta, Version=1.0.0.0");
//     m.Type("Ketta.Boot.HotUpdateLoginPreparer").StaticMethod("PrepareLoginScene", &Prepare);
//     auto shape = m.Type("Ketta.IShape").Interface().Get();
//     m.Type("Ketta.Circle").Implements(shape.get()).Cpp<Circle>();
//   }
//
// and callers look it up: module->GetType(fullName)->GetMethod(name)->Invoke(args).
// Descriptors live as long as their module; the core types and the modules in the
// registry live for the whole process.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Sys/Exception.h"
#include "Sys/Object.h"
#include "Sys/Type.h"
#include "Sys/TypeOf.h"

namespace Sys {

namespace detail {
// Makes the core module; only Module::Core() calls it, once.
Module* BuildCoreModule();
}  // namespace detail

class Module {
 public:
  Module(std::string simpleName, std::string fullName);

  const std::string& SimpleName() const { return simpleName_; }
  const std::string& FullName() const { return fullName_; }

  // The type with that full name (exact), null when absent.
  std::shared_ptr<const Type> GetType(const std::string& fullName) const;
  // Types in definition order (a copy of the list).
  std::vector<std::shared_ptr<const Type>> Types() const { return {types_.begin(), types_.end()}; }
  // The number of types, and the type at `index` in definition order, for walks that
  // read the live list without copying it. TypeAt raises IndexOutOfRangeException for
  // an index past the end.
  std::size_t TypeCount() const { return types_.size(); }
  const Type* TypeAt(std::size_t index) const {
    if (index >= types_.size()) throw IndexOutOfRangeException();
    return types_[index].get();
  }

  // Load address of the shared object whose code named this module, null when unknown.
  const void* CodeBase() const { return codeBase_; }
  void SetCodeBase(const void* base) { codeBase_ = base; }

  // The module of the core types ("System.Private.CoreLib"), built on first use
  // (under the type lock) and never changed after: any thread may read it.
  static const Module& Core();

 private:
  // Types are added by the module's builder and the runtime's own bindings only.
  friend class ModuleBuilder;
  friend Module* detail::BuildCoreModule();
  friend detail::EditableType* detail::MakeCppType(const std::type_info& type, Type::Kind kind);
  // The type of that full name, made (a class) when the module has none yet.
  std::shared_ptr<detail::EditableType> AddType(const std::string& fullName);

  std::string simpleName_;
  std::string fullName_;
  std::vector<std::shared_ptr<detail::EditableType>> types_;
  // Position in types_ by full name (a module's type names never change), so adding and
  // finding a type stays one look-up however many the module has.
  std::unordered_map<std::string, std::size_t> positions_;
  const void* codeBase_ = nullptr;
};

// What a module's entry point fills in.
class ModuleBuilder {
 public:
  class TypeBuilder {
   public:
    explicit TypeBuilder(std::shared_ptr<detail::EditableType> type) : type_(std::move(type)) {}

    template <class R, class... Args>
    TypeBuilder& StaticMethod(const std::string& name, R (*fn)(Args...)) {
      type_->AddMethod(std::make_shared<MethodInfo>(name,
                                                    std::vector<const std::type_info*>{&typeid(std::decay_t<Args>)...},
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
    std::shared_ptr<const Sys::Type> Get() const { return type_; }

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
    std::shared_ptr<detail::EditableType> type_;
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

// Process-wide list of loaded modules, in load order. Any thread may use it: every
// change and every look-up takes the registry's lock.
class ModuleRegistry {
 public:
  static ModuleRegistry& Instance();

  void Add(std::shared_ptr<Module> module);
  // The loaded modules at the moment of the call, in load order.
  std::vector<std::shared_ptr<Module>> Modules() const;
  // The last loaded module of that simple name, null when none.
  std::shared_ptr<Module> FindBySimpleName(const std::string& simpleName) const;
  // The last loaded module named from the shared object that holds `codeAddress`,
  // null when none. The module of the calling code is
  //   ModuleOfAddress(__builtin_return_address(0))
  // taken in a function that is not inlined into its caller (SYS_CALLING_MODULE()).
  std::shared_ptr<Module> ModuleOfAddress(const void* codeAddress) const;

  // Tests only: no module loaded, as in a fresh process. The modules themselves
  // live on with whoever still holds them (descriptors bound to C++ types stay).
  void ResetForTests();

 private:
  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<Module>> modules_;
};

#define SYS_CALLING_MODULE() (::Sys::ModuleRegistry::Instance().ModuleOfAddress(__builtin_return_address(0)))

}  // namespace Sys
