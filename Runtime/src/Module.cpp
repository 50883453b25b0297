/*
 * Stores a module's types by full name and provides the builder that fills them in. Name creates
 * the module and has to come before Type, which returns a TypeBuilder for adding fields and
 * attributes.
 */
#include <dlfcn.h>

#include <memory>
#include <string>
#include <utility>

#include "Sys/Module.h"

namespace Sys {

Module::Module(std::string simpleName, std::string fullName)
    : simpleName_(std::move(simpleName)), fullName_(std::move(fullName)) {}

// positions_ holds indexes into types_, so entries there must not be removed or reordered. An
// unknown name gives null.
std::shared_ptr<const Type> Module::GetType(const std::string& fullName) const {
  auto it = positions_.find(fullName);
  return it == positions_.end() ? nullptr : types_[it->second];
}

std::shared_ptr<detail::EditableType> Module::AddType(const std::string& fullName) {
  // A name that is already present returns its existing type, so repeated calls extend one type.
  if (auto it = positions_.find(fullName); it != positions_.end()) return types_[it->second];
  auto type = std::make_shared<detail::EditableType>(fullName, this);
  positions_.emplace(fullName, types_.size());
  types_.push_back(type);
  return type;
}

// The attribute goes to the method added last, so the order of builder calls matters.
ModuleBuilder::TypeBuilder& ModuleBuilder::TypeBuilder::MethodAttribute(const Sys::Type* attributeType, Object value) {
  if (type_->Methods().empty()) throw InvalidOperationException("No method to attach the attribute to.");
  // Methods are shared as const once added; the builder still owns their registration.
  const_cast<MethodInfo&>(*type_->Methods().back()).AddAttribute({attributeType, std::move(value)});
  return *this;
}

ModuleBuilder::TypeBuilder& ModuleBuilder::TypeBuilder::Field(const std::string& name, const Sys::Type* fieldType,
                                                              const Sys::Type* attributeType, Object value) {
  auto field = std::make_shared<FieldInfo>(name, fieldType);
  // Without an attribute type the value is ignored.
  if (attributeType != nullptr) field->AddAttribute({attributeType, std::move(value)});
  type_->AddField(std::move(field));
  return *this;
}

ModuleBuilder::ModuleBuilder() = default;

// Must not be inlined: the return address has to lie in the calling binary, whose load address
// dladdr then gives as the code base. If that lookup fails, SetCodeBase is not called.
__attribute__((noinline)) void ModuleBuilder::Name(std::string simpleName, std::string fullName) {
  const void* caller = __builtin_extract_return_addr(__builtin_return_address(0));
  module_ = std::make_shared<Module>(std::move(simpleName), std::move(fullName));
  Dl_info info{};
  if (dladdr(caller, &info) != 0) module_->SetCodeBase(info.dli_fbase);
}

ModuleBuilder::TypeBuilder ModuleBuilder::Type(const std::string& fullName) {
  if (!module_) throw InvalidOperationException("A module must be named before its types are added.");
  return TypeBuilder(module_->AddType(fullName));
}

}  // namespace Sys
