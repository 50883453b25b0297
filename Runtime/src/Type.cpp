#include "Sys/Type.h"

#include <cstddef>
#include <map>
#include <mutex>

#include "EnumNameIndex.h"
#include "Sys/Module.h"
#include "Sys/TypeOf.h"

namespace Sys {

namespace {

bool Matches(const CustomAttribute& a, const Type* attributeType) {
  return a.type != nullptr && attributeType->IsAssignableFrom(a.type);
}

}  // namespace

std::vector<CustomAttribute> MemberInfo::GetCustomAttributes(const Type* attributeType, bool inherit) const {
  std::vector<CustomAttribute> out;
  if (attributeType == nullptr) return out;
  for (const auto& a : attributes_)
    if (Matches(a, attributeType)) out.push_back(a);
  if (inherit) {
    for (const MemberInfo* m = InheritsFrom(); m != nullptr; m = m->InheritsFrom())
      for (const auto& a : m->attributes_)
        if (Matches(a, attributeType) && a.type->AttributeInherited()) out.push_back(a);
  }
  return out;
}

bool MemberInfo::IsDefined(const Type* attributeType, bool inherit) const {
  return !GetCustomAttributes(attributeType, inherit).empty();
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
    throw TargetInvocationException("Exception has been thrown by the target of an invocation.", CurrentException());
  }
}

// --- types -------------------------------------------------------------------

namespace {

// The last '.' outside generic argument brackets.
std::size_t LastDot(const std::string& fullName) {
  std::size_t end = fullName.find('[');
  if (end == std::string::npos) end = fullName.size();
  std::size_t dot = fullName.rfind('.', end == 0 ? 0 : end - 1);
  return dot;
}

}  // namespace

Type::Type(std::string fullName, const Module* module) : module_(module) {
  std::size_t dot = LastDot(fullName);
  std::string name = dot == std::string::npos ? fullName : fullName.substr(dot + 1);
  SetNames(std::move(fullName), std::move(name));
}

const Type* Type::BaseType() const {
  if (baseSet_) return base_;
  switch (kind_) {
    case Kind::Class: {
      static const Type* object = Module::Core().GetType("System.Object").get();
      return this == object ? nullptr : object;
    }
    case Kind::Struct: {
      static const Type* valueType = Module::Core().GetType("System.ValueType").get();
      return valueType;
    }
    case Kind::Enum: {
      static const Type* enumType = Module::Core().GetType("System.Enum").get();
      return enumType;
    }
    case Kind::Array: {
      static const Type* arrayType = Module::Core().GetType("System.Array").get();
      return arrayType;
    }
    default: return nullptr;
  }
}

void Type::SetNames(std::string fullName, std::string name) {
  fullName_ = std::move(fullName);
  name_ = std::move(name);
  std::size_t dot = LastDot(fullName_);
  namespace_ = dot == std::string::npos ? std::string() : fullName_.substr(0, dot);
}

std::shared_ptr<const MethodInfo> Type::GetMethod(const std::string& name) const {
  for (const auto& method : methods_)
    if (method->Name() == name) return method;
  return nullptr;
}

std::shared_ptr<const FieldInfo> Type::GetField(const std::string& name) const {
  for (const auto& field : fields_)
    if (field->Name() == name) return field;
  return nullptr;
}

void Type::AddMethod(std::shared_ptr<const MethodInfo> method) {
  method->declaringType_ = this;
  methods_.push_back(std::move(method));
}

void Type::AddField(std::shared_ptr<const FieldInfo> field) {
  field->declaringType_ = this;
  fields_.push_back(std::move(field));
}

void Type::SetKind(Kind kind) {
  kind_ = kind;
  if (kind == Kind::Struct || kind == Kind::Enum) sealed_ = true;
}

void Type::SetGenericParameters(const std::vector<std::string>& names) {
  genericParameters_.clear();
  for (std::size_t i = 0; i < names.size(); ++i) {
    auto p = std::make_unique<Type>(names[i], module_);
    p->SetKind(Kind::GenericParameter);
    p->genericPosition_ = static_cast<int>(i);
    p->declaringType_ = this;
    genericParameters_.push_back(std::move(p));
  }
}

Type::~Type() { delete enumNames_.load(std::memory_order_acquire); }

void Type::SetEnum(const Type* underlying, std::vector<EnumMember> members) {
  SetKind(Kind::Enum);
  enumUnderlying_ = underlying;
  enumMembers_ = std::move(members);
  delete enumNames_.exchange(nullptr, std::memory_order_acq_rel);  // the names of the old members
}

std::vector<const Type*> Type::GetInterfaces() const {
  std::vector<const Type*> out;
  auto add = [&](const Type* t) {
    if (t != nullptr && std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
  };
  for (const Type* i : interfaces_) {
    add(i);
    if (i != nullptr)
      for (const Type* inherited : i->GetInterfaces()) add(inherited);
  }
  if (const Type* base = BaseType())
    for (const Type* inherited : base->GetInterfaces()) add(inherited);
  return out;
}

const Type* Type::FindGenericInterface(const Type* definition) const {
  for (const Type* i : GetInterfaces())
    if (i->IsGenericType() && i->GetGenericTypeDefinition() == definition) return i;
  return nullptr;
}

const Type* Type::GetGenericTypeDefinition() const {
  if (genericDefinition_ != nullptr) return genericDefinition_;
  if (!genericParameters_.empty()) return this;
  throw InvalidOperationException("This operation is only valid on generic types.");
}

std::vector<const Type*> Type::GetGenericArguments() const {
  if (genericDefinition_ != nullptr) return genericArguments_;
  std::vector<const Type*> out;
  for (const auto& p : genericParameters_) out.push_back(p.get());
  return out;
}

const Type* Type::Substitute(const Type* t, const std::vector<const Type*>& arguments) const {
  if (t == nullptr) return nullptr;
  if (t->IsGenericParameter() && t->DeclaringType() == this) return arguments[t->GenericParameterPosition()];
  if (t->IsArray()) {
    const Type* element = Substitute(t->GetElementType(), arguments);
    return element == t->GetElementType() ? t : element->MakeArrayType(t->GetArrayRank());
  }
  if (t->IsConstructedGenericType()) {
    std::vector<const Type*> inner;
    bool changed = false;
    for (const Type* a : t->GetGenericArguments()) {
      inner.push_back(Substitute(a, arguments));
      changed = changed || inner.back() != a;
    }
    return changed ? t->GetGenericTypeDefinition()->MakeGenericType(inner) : t;
  }
  return t;
}

const Type* Type::MakeGenericType(const std::vector<const Type*>& arguments) const {
  if (genericParameters_.empty()) throw InvalidOperationException(fullName_ + " is not a GenericTypeDefinition.");
  if (arguments.size() != genericParameters_.size() ||
      std::find(arguments.begin(), arguments.end(), nullptr) != arguments.end())
    throw ArgumentException(
        "The number of generic arguments provided doesn't equal the arity of the generic type definition.",
        "instantiation");
  std::lock_guard<std::recursive_mutex> guard(detail::TypeLock());
  auto it = constructed_.find(arguments);
  if (it != constructed_.end()) return it->second.get();
  std::string fullName = fullName_ + "[";
  for (std::size_t i = 0; i < arguments.size(); ++i) fullName += (i ? "," : "") + arguments[i]->FullName();
  fullName += "]";
  auto t = std::make_unique<Type>(fullName, module_);
  t->SetNames(fullName, name_);
  t->SetKind(kind_);
  t->abstract_ = abstract_;
  t->sealed_ = sealed_;
  t->genericDefinition_ = this;
  t->genericArguments_ = arguments;
  t->attributeInherited_ = attributeInherited_;
  Type* raw = t.get();
  constructed_[arguments] = std::move(t);
  // Base and interfaces over the arguments, once the descriptor is cached (they may refer to it).
  raw->base_ = Substitute(base_, arguments);
  raw->baseSet_ = baseSet_;
  for (const Type* i : interfaces_) raw->interfaces_.push_back(Substitute(i, arguments));
  for (const auto& a : CustomAttributes()) raw->AddAttribute(a);
  raw->defaultValue_ = defaultValue_;
  return raw;
}

const Type* Type::MakeArrayType(int rank) const {
  if (rank < 1) throw ArgumentException("Rank must be at least 1.", "rank");
  std::lock_guard<std::recursive_mutex> guard(detail::TypeLock());
  auto it = arrays_.find(rank);
  if (it != arrays_.end()) return it->second.get();
  std::string suffix = "[" + std::string(rank - 1, ',') + "]";
  auto t = std::make_unique<Type>(fullName_ + suffix, module_);
  t->SetNames(fullName_ + suffix, name_ + suffix);
  t->SetKind(Kind::Array);
  t->sealed_ = true;
  t->element_ = this;
  t->rank_ = rank;
  const Module& core = Module::Core();
  t->interfaces_.push_back(core.GetType("System.Collections.IList").get());
  if (rank == 1) t->interfaces_.push_back(core.GetType("System.Collections.Generic.IList`1")->MakeGenericType({this}));
  Type* raw = t.get();
  arrays_[rank] = std::move(t);
  return raw;
}

bool Type::IsSubclassOf(const Type* other) const {
  if (other == nullptr) return false;
  for (const Type* b = BaseType(); b != nullptr; b = b->BaseType())
    if (b == other) return true;
  return false;
}

bool Type::IsAssignableFrom(const Type* other) const {
  if (other == nullptr) return false;
  if (other == this || other->IsSubclassOf(this)) return true;
  if (IsInterface()) {
    for (const Type* i : other->GetInterfaces())
      if (i == this) return true;
  }
  return false;
}

Object Type::GetDefaultValue() const {
  if (!IsValueType() || !defaultValue_) return {};
  return defaultValue_();
}

Object Type::CreateInstance() const {
  if (!factory_) throw MissingMethodException("No parameterless constructor defined for type '" + fullName_ + "'.");
  return factory_();
}

}  // namespace Sys
