#include "Sys/Reflection.h"

#include <cxxabi.h>
#include <dlfcn.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <atomic>
#include <cstdlib>
#include <typeindex>
#include <unordered_map>

#include "Sys/Format.h"
#include "Sys/Text.h"

namespace Sys {

std::string TypeDisplayName(const std::type_info& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  if (status != 0 || name == nullptr) return type.name();
  std::string out = name;
  std::free(name);
  return out;
}

// --- members -----------------------------------------------------------------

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
    throw TargetInvocationException("Exception has been thrown by the target of an invocation.",
                                    CurrentException());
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
    default:
      return nullptr;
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

void Type::SetEnum(const Type* underlying, std::vector<EnumMember> members) {
  SetKind(Kind::Enum);
  enumUnderlying_ = underlying;
  enumMembers_ = std::move(members);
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

namespace {

// Width of an enum's underlying integer.
int UnderlyingBits(const Type* underlying) {
  if (underlying == nullptr) return 32;
  const std::string& n = underlying->FullName();
  if (n == "System.SByte" || n == "System.Byte") return 8;
  if (n == "System.Int16" || n == "System.UInt16") return 16;
  if (n == "System.Int64" || n == "System.UInt64") return 64;
  return 32;
}

uint64_t UnsignedAtWidth(int64_t value, const Type* underlying) {
  int bits = UnderlyingBits(underlying);
  uint64_t raw = static_cast<uint64_t>(value);
  return bits == 64 ? raw : raw & ((uint64_t{1} << bits) - 1);
}

}  // namespace

namespace {

std::vector<EnumMember> InValueOrder(const std::vector<EnumMember>& members, const Type* underlying) {
  std::vector<EnumMember> sorted = members;
  std::stable_sort(sorted.begin(), sorted.end(), [&](const EnumMember& a, const EnumMember& b) {
    return UnsignedAtWidth(a.value, underlying) < UnsignedAtWidth(b.value, underlying);
  });
  return sorted;
}

}  // namespace

std::vector<std::string> Type::GetEnumNames() const {
  std::vector<std::string> out;
  for (const auto& m : InValueOrder(enumMembers_, enumUnderlying_)) out.push_back(m.name);
  return out;
}

std::vector<int64_t> Type::GetEnumValues() const {
  std::vector<int64_t> out;
  for (const auto& m : InValueOrder(enumMembers_, enumUnderlying_)) out.push_back(m.value);
  return out;
}

const Type* Type::GetEnumUnderlyingType() const {
  if (!IsEnum()) throw ArgumentException("Type provided must be an Enum.", "enumType");
  return enumUnderlying_;
}

std::string Type::EnumToString(int64_t value) const {
  for (const auto& m : InValueOrder(enumMembers_, enumUnderlying_))
    if (m.value == value) return m.name;
  return std::to_string(value);
}

namespace {

struct Range {
  int64_t min;
  uint64_t max;
  const char* overflow;
};

Range RangeOf(const Type* underlying) {
  const std::string& n = underlying ? underlying->FullName() : std::string("System.Int32");
  if (n == "System.SByte") return {-128, 127, "Value was either too large or too small for a signed byte."};
  if (n == "System.Byte") return {0, 255, "Value was either too large or too small for an unsigned byte."};
  if (n == "System.Int16") return {-32768, 32767, "Value was either too large or too small for an Int16."};
  if (n == "System.UInt16") return {0, 65535, "Value was either too large or too small for a UInt16."};
  if (n == "System.UInt32") return {0, 4294967295u, "Value was either too large or too small for a UInt32."};
  if (n == "System.Int64")
    return {INT64_MIN, static_cast<uint64_t>(INT64_MAX), "Value was either too large or too small for an Int64."};
  if (n == "System.UInt64") return {0, UINT64_MAX, "Value was either too large or too small for a UInt64."};
  return {INT32_MIN, static_cast<uint64_t>(INT32_MAX), "Value was either too large or too small for an Int32."};
}

enum class ParseFailure { None, Null, Blank, NotFound, Overflow };

// Decimal digits with an optional sign; `overflow` when the magnitude exceeds 64 bits.
bool ReadDecimal(std::string_view s, bool& negative, uint64_t& magnitude, bool& overflow) {
  negative = false;
  magnitude = 0;
  overflow = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    uint64_t digit = static_cast<uint64_t>(c - '0');
    if (magnitude > (UINT64_MAX - digit) / 10) overflow = true;
    if (!overflow) magnitude = magnitude * 10 + digit;
  }
  return true;
}

ParseFailure ParseEnumText(const Type* type, std::optional<std::string_view> value, bool ignoreCase,
                           int64_t& result) {
  result = 0;
  if (!value) return ParseFailure::Null;
  std::string_view text = Trim(*value);
  if (text.empty()) return ParseFailure::Blank;
  char first = text[0];
  if ((first >= '0' && first <= '9') || first == '-' || first == '+') {
    bool negative, overflow;
    uint64_t magnitude;
    if (ReadDecimal(text, negative, magnitude, overflow)) {
      Range range = RangeOf(type->GetEnumUnderlyingType());
      if (overflow) return ParseFailure::Overflow;
      if (negative) {
        if (magnitude > static_cast<uint64_t>(0) - static_cast<uint64_t>(range.min) && range.min < 0)
          return ParseFailure::Overflow;
        if (range.min == 0 && magnitude != 0) return ParseFailure::Overflow;
        result = static_cast<int64_t>(uint64_t{0} - magnitude);
      } else {
        if (magnitude > range.max) return ParseFailure::Overflow;
        result = static_cast<int64_t>(magnitude);
      }
      return ParseFailure::None;
    }
  }
  int64_t combined = 0;
  while (true) {
    std::size_t comma = text.find(',');
    std::string_view name = Trim(text.substr(0, comma));
    bool found = false;
    for (const auto& m : type->EnumMembers()) {
      if (ignoreCase ? EqualsOrdinalIgnoreCase(m.name, name) : m.name == name) {
        combined |= m.value;
        found = true;
        break;
      }
    }
    if (!found) return ParseFailure::NotFound;
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  result = combined;
  return ParseFailure::None;
}

}  // namespace

int64_t EnumParse(const Type* enumType, std::optional<std::string_view> value, bool ignoreCase) {
  if (enumType == nullptr) throw ArgumentNullException("enumType");
  enumType->GetEnumUnderlyingType();  // raises for a type that is not an enum
  int64_t result = 0;
  switch (ParseEnumText(enumType, value, ignoreCase, result)) {
    case ParseFailure::None:
      return result;
    case ParseFailure::Null:
      throw ArgumentNullException("value");
    case ParseFailure::Blank:
      throw ArgumentException("Must specify valid information for parsing in the string.", "value");
    case ParseFailure::Overflow:
      throw OverflowException(RangeOf(enumType->GetEnumUnderlyingType()).overflow);
    case ParseFailure::NotFound:
      break;
  }
  throw ArgumentException("Requested value '" + std::string(*value) + "' was not found.");
}

bool EnumTryParse(const Type* enumType, std::optional<std::string_view> value, bool ignoreCase, int64_t& result) {
  result = 0;
  if (enumType == nullptr) throw ArgumentNullException("enumType");
  enumType->GetEnumUnderlyingType();
  if (ParseEnumText(enumType, value, ignoreCase, result) == ParseFailure::None) return true;
  result = 0;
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

// --- modules -----------------------------------------------------------------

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

namespace {

struct CppTypes {
  std::unordered_map<std::type_index, const Type*> byType;
};

CppTypes& TheCppTypes() {
  static auto* types = new CppTypes();
  return *types;
}

// Descriptors that TypeOf makes for C++ types no module bound.
Module& CppModule() {
  static auto* module = new Module("Sys.CppTypes", "Sys.CppTypes");
  return *module;
}

// The core types refer to each other, so they are made in one go; nothing here
// may ask for Module::Core() while it is being built.
Module* BuildCore() {
  auto* core = new Module("System.Private.CoreLib", "System.Private.CoreLib");
  std::lock_guard<std::recursive_mutex> guard(detail::TypeLock());
  Module& m = *core;
  auto& cpp = TheCppTypes().byType;
  auto object = m.AddType("System.Object");
  object->SetBaseType(nullptr);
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
    if (extendsDefinition) t->AddInterface(extendsDefinition->MakeGenericType({t->GetGenericArguments()[0]}));
    if (extendsPlain) t->AddInterface(extendsPlain);
    return t;
  };
  auto genericEnumerable = genericInterface("System.Collections.Generic.IEnumerable`1", nullptr, enumerable.get());
  auto genericCollection = genericInterface("System.Collections.Generic.ICollection`1", genericEnumerable.get(), nullptr);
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
  cpp[std::type_index(typeid(void))] = voidType.get();
  auto primitive = [&](auto tag, const char* name) {
    using T = typename decltype(tag)::type;
    auto t = m.AddType(name);
    t->SetKind(Type::Kind::Struct);
    t->SetBaseType(valueType.get());
    detail::DescribeCpp<T>(t.get());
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

}  // namespace

const Module& Module::Core() {
  static const Module* core = BuildCore();
  return *core;
}

namespace detail {

std::recursive_mutex& TypeLock() {
  static auto* lock = new std::recursive_mutex();
  return *lock;
}

const Type* FindCppType(const std::type_info& type) {
  Module::Core();
  std::lock_guard<std::recursive_mutex> guard(TypeLock());
  auto& map = TheCppTypes().byType;
  auto it = map.find(std::type_index(type));
  return it == map.end() ? nullptr : it->second;
}

void BindCppType(const std::type_info& type, const Type* descriptor) {
  std::lock_guard<std::recursive_mutex> guard(TypeLock());
  TheCppTypes().byType[std::type_index(type)] = descriptor;
}

Type* MakeCppType(const std::type_info& type, Type::Kind kind) {
  std::string name = TypeDisplayName(type);
  std::string full;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name.compare(i, 2, "::") == 0) {
      full += '.';
      ++i;
    } else {
      full += name[i];
    }
  }
  std::lock_guard<std::recursive_mutex> guard(TypeLock());
  Type* t = CppModule().AddType(full).get();
  t->SetKind(kind);
  return t;
}

const Type* ListOf(const Type* element) {
  return Module::Core().GetType("System.Collections.Generic.List`1")->MakeGenericType({element});
}

std::vector<EnumMember> ParseEnumMembers(const char* names, const std::vector<int64_t>& values) {
  std::vector<EnumMember> out;
  std::string_view all(names);
  std::size_t index = 0;
  while (!all.empty() && index < values.size()) {
    std::size_t comma = all.find(',');
    std::string_view part = Trim(all.substr(0, comma));
    out.push_back({std::string(part), values[index++]});
    if (comma == std::string_view::npos) break;
    all.remove_prefix(comma + 1);
  }
  return out;
}

namespace {

struct EnumFormatting {
  const Type* (*typeOf)();
  int64_t (*number)(const Object&);
  int bits;
};

std::unordered_map<std::type_index, EnumFormatting>& EnumFormats() {
  static auto* formats = new std::unordered_map<std::type_index, EnumFormatting>();
  return *formats;
}

std::string EnumText(const Object& box, std::string_view format, const CultureInfo& culture) {
  EnumFormatting f;
  {
    std::lock_guard<std::recursive_mutex> guard(TypeLock());
    f = EnumFormats().at(std::type_index(box.type()));
  }
  int64_t value = f.number(box);
  if (format.empty() || format == "G" || format == "g" || format == "F" || format == "f")
    return f.typeOf()->EnumToString(value);
  if (format == "D" || format == "d") return std::to_string(value);
  if (format == "X" || format == "x") {
    // Every hex digit of the underlying width: "FF" for a byte, 16 digits for a long.
    int bits = UnderlyingBits(f.typeOf()->GetEnumUnderlyingType());
    return FormatInteger(value, std::string(format) + std::to_string(bits / 4), culture, bits);
  }
  throw FormatException("Format String can be only \"G\", \"g\", \"X\", \"x\", \"F\", \"f\", \"D\" or \"d\".");
}

}  // namespace

void RegisterEnumFormatting(const std::type_info& type, const Type* (*typeOf)(), int64_t (*number)(const Object&)) {
  {
    std::lock_guard<std::recursive_mutex> guard(TypeLock());
    EnumFormats()[std::type_index(type)] = {typeOf, number, 32};
  }
  RegisterTextForm(type, &EnumText);
}

}  // namespace detail

ModuleBuilder::TypeBuilder& ModuleBuilder::TypeBuilder::MethodAttribute(const Sys::Type* attributeType, Object value) {
  if (type_->Methods().empty()) throw InvalidOperationException("No method to attach the attribute to.");
  // Methods are shared as const once added; the builder still owns their registration.
  const_cast<MethodInfo&>(*type_->Methods().back()).AddAttribute({attributeType, std::move(value)});
  return *this;
}

ModuleBuilder::TypeBuilder& ModuleBuilder::TypeBuilder::Field(const std::string& name, const Sys::Type* fieldType,
                                                              const Sys::Type* attributeType, Object value) {
  auto field = std::make_shared<FieldInfo>(name, fieldType);
  if (attributeType != nullptr) field->AddAttribute({attributeType, std::move(value)});
  type_->AddField(std::move(field));
  return *this;
}

ModuleBuilder::ModuleBuilder() = default;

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

std::shared_ptr<Module> ModuleRegistry::ModuleOfAddress(const void* codeAddress) const {
  Dl_info info{};
  if (codeAddress == nullptr || dladdr(codeAddress, &info) == 0) return nullptr;
  for (auto it = modules_.rbegin(); it != modules_.rend(); ++it)
    if ((*it)->CodeBase() == info.dli_fbase) return *it;
  return nullptr;
}

namespace {

std::atomic<bool>& DynamicCode() {
  static auto* flag = new std::atomic<bool>(false);
  return *flag;
}

}  // namespace

bool RuntimeFeature::IsDynamicCodeSupported() { return DynamicCode().load(); }
void RuntimeFeature::SetDynamicCodeSupported(bool supported) { DynamicCode().store(supported); }

DynamicMethod::DynamicMethod(std::string name, const Type* returnType)
    : name_(std::move(name)), returnType_(returnType) {
  if (!RuntimeFeature::IsDynamicCodeSupported())
    throw NotSupportedException("Operation is not supported on this platform.");
}

}  // namespace Sys
