// The reflection registry: loaded code modules, their types and the public
// static methods that can be called by name.
//
// A code module registers itself from its entry point through a ModuleBuilder:
//
//   extern "C" void SysModuleMain(Sys::ModuleBuilder& m) {
//     m.Name("Ketta", "Ketta, Version=1.0.0.0");
//     m.Type("Ketta.Boot.HotUpdateLoginPreparer").StaticMethod("PrepareLoginScene", &Prepare);
//   }
//
// and callers look it up: module->GetType(fullName)->GetMethod(name)->Invoke(args).
#pragma once

#include <functional>
#include <memory>
#include <string>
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

// A public static method.
class MethodInfo {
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

class Type {
 public:
  Type(std::string fullName, const Module* module);

  const std::string& FullName() const { return fullName_; }
  // The part after the last '.'.
  std::string Name() const;
  // The part before the last '.', empty for a type in no namespace.
  std::string Namespace() const;
  const Module* GetModule() const { return module_; }

  // The public static method of that name, null when the type has none.
  // With several of one name the first registered one is answered.
  std::shared_ptr<const MethodInfo> GetMethod(const std::string& name) const;
  const std::vector<std::shared_ptr<const MethodInfo>>& Methods() const { return methods_; }

  void AddMethod(std::shared_ptr<const MethodInfo> method) { methods_.push_back(std::move(method)); }

 private:
  std::string fullName_;
  const Module* module_;
  std::vector<std::shared_ptr<const MethodInfo>> methods_;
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

 private:
  std::string simpleName_;
  std::string fullName_;
  std::vector<std::shared_ptr<Type>> types_;
};

// What a module's entry point fills in.
class ModuleBuilder {
 public:
  class TypeBuilder {
   public:
    explicit TypeBuilder(std::shared_ptr<Type> type) : type_(std::move(type)) {}

    template <class R, class... Args>
    TypeBuilder& StaticMethod(const std::string& name, R (*fn)(Args...)) {
      type_->AddMethod(std::make_shared<MethodInfo>(
          name, std::vector<const std::type_info*>{&typeid(std::decay_t<Args>)...},
          [fn](const std::vector<Object>& args) -> Object {
            return CallUnboxed(fn, args, std::index_sequence_for<Args...>{});
          }));
      return *this;
    }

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
    std::shared_ptr<Type> type_;
  };

  ModuleBuilder();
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

 private:
  std::vector<std::shared_ptr<Module>> modules_;
};

}  // namespace Sys
