#include "Sys/Reflection.h"

#include <cxxabi.h>

#include <cstdlib>

namespace Sys {

std::string TypeDisplayName(const std::type_info& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  if (status != 0 || name == nullptr) return type.name();
  std::string out = name;
  std::free(name);
  return out;
}

MethodInfo::MethodInfo(std::string name, std::vector<const std::type_info*> parameters, Invoker invoker)
    : name_(std::move(name)), parameters_(std::move(parameters)), invoker_(std::move(invoker)) {}

Object MethodInfo::Invoke(const std::vector<Object>& args) const {
  if (args.size() != parameters_.size()) throw ArgumentException("Parameter count mismatch.");
  for (std::size_t i = 0; i < args.size(); ++i) {
    // A null reference may go to any parameter that can hold one; the unboxing decides.
    if (args[i].has_value() && args[i].type() != *parameters_[i])
      throw InvalidCastException("Object of type '" + TypeDisplayName(args[i].type()) +
                                 "' cannot be converted to type '" + TypeDisplayName(*parameters_[i]) + "'.");
  }
  try {
    return invoker_(args);
  } catch (...) {
    throw TargetInvocationException("Exception has been thrown by the target of an invocation.",
                                    CurrentException());
  }
}

Type::Type(std::string fullName, const Module* module) : fullName_(std::move(fullName)), module_(module) {}

std::string Type::Name() const {
  auto dot = fullName_.rfind('.');
  return dot == std::string::npos ? fullName_ : fullName_.substr(dot + 1);
}

std::string Type::Namespace() const {
  auto dot = fullName_.rfind('.');
  return dot == std::string::npos ? std::string() : fullName_.substr(0, dot);
}

std::shared_ptr<const MethodInfo> Type::GetMethod(const std::string& name) const {
  for (const auto& method : methods_)
    if (method->Name() == name) return method;
  return nullptr;
}

Module::Module(std::string simpleName, std::string fullName)
    : simpleName_(std::move(simpleName)), fullName_(std::move(fullName)) {}

std::shared_ptr<Type> Module::GetType(const std::string& fullName) const {
  for (const auto& type : types_)
    if (type->FullName() == fullName) return type;
  return nullptr;
}

std::shared_ptr<Type> Module::AddType(const std::string& fullName) {
  if (auto existing = GetType(fullName)) return existing;
  types_.push_back(std::make_shared<Type>(fullName, this));
  return types_.back();
}

ModuleBuilder::ModuleBuilder() = default;

void ModuleBuilder::Name(std::string simpleName, std::string fullName) {
  module_ = std::make_shared<Module>(std::move(simpleName), std::move(fullName));
}

ModuleBuilder::TypeBuilder ModuleBuilder::Type(const std::string& fullName) {
  if (!module_) throw InvalidOperationException("A module must be named before its types are added.");
  return TypeBuilder(module_->AddType(fullName));
}

ModuleRegistry& ModuleRegistry::Instance() {
  static auto* registry = new ModuleRegistry();
  return *registry;
}

void ModuleRegistry::Add(std::shared_ptr<Module> module) { modules_.push_back(std::move(module)); }

std::shared_ptr<Module> ModuleRegistry::FindBySimpleName(const std::string& simpleName) const {
  for (auto it = modules_.rbegin(); it != modules_.rend(); ++it)
    if ((*it)->SimpleName() == simpleName) return *it;
  return nullptr;
}

}  // namespace Sys
