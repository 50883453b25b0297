// The JSON mapper between plain records and JSON text, by public field name.
//
// A record lists its fields once:
//
//   struct BootConfig {
//     std::string buildCodeUrl;
//     int buildCode = 0;
//     static constexpr auto JsonFields() {
//       return std::tuple{TOVRA_FIELD(BootConfig, buildCodeUrl), TOVRA_FIELD(BootConfig, buildCode)};
//     }
//   };
//   std::shared_ptr<BootConfig> cfg = Tovra::JsonUtility::FromJson<BootConfig>(text);
//   std::string text = Tovra::JsonUtility::ToJson(*cfg);
//
// Reading: an absent key (or null for a value field) keeps the field's default; keys the
// record lacks are ignored; "null" as the whole text answers null. Malformed text, a number
// too large for any field ("1e400"), a value of the wrong kind and records nested deeper
// than JsonUtility::maxDepth raise Sys::ArgumentException with a message that names the
// place; no error of the JSON library escapes. Text nested deeper than maxDepth arrays and
// objects anywhere, unknown keys included, is refused while it is parsed (Tovra/JsonParse.h).
// Field kinds: bool, integers (range-checked), enums (as their number), float, double,
// std::string, std::vector<T>, std::optional<T> and std::shared_ptr<T> (null allowed), and
// nested records. Inside an asset bundle, Ref<T> fields read references to the bundle's
// objects ({"ref": id}).
// Writing: compact unless pretty, keys in declaration order, floats in their shortest form;
// absent text writes as "" (text is always a JSON string).
#pragma once

#include <charconv>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "Sys/Exception.h"
#include "Sys/TypeTraits.h"
#include "Tovra/JsonParse.h"
#include "Tovra/Object.h"

namespace Tovra {

template <class Record, class Member>
struct JsonField {
  const char* name;
  Member Record::*member;
};
template <class Record, class Member>
JsonField(const char*, Member Record::*) -> JsonField<Record, Member>;

#define TOVRA_FIELD(Record, name) \
  ::Tovra::JsonField { #name, &Record::name }

namespace json_detail {

using Json = nlohmann::ordered_json;

// Arrays and objects that records may nest, so a recursive record cannot exhaust the stack.
inline constexpr int kMaxDepth = json_parse::kMaxLevels;

template <class T>
concept Record = requires { T::JsonFields(); };

[[noreturn]] inline void Mismatch(const Json& value, const std::string& path, const char* expected) {
  throw Sys::ArgumentException("JSON value at '" + path + "' is " + std::string(value.type_name()) + "; expected " +
                               expected + ".");
}

// Where a value lies in the document being read. Its text ("a.b[2].c") is made only
// for an error message, so a read that succeeds builds none.
class Place {
 public:
  // The document's root, named "".
  constexpr Place() = default;
  // A root named `name(number)`.
  constexpr Place(std::string (*name)(std::int64_t), std::int64_t number) : rootName_(name), number_(number) {}
  // A field of `parent`; `parent` outlives this place.
  constexpr Place(const Place& parent, const char* field) : parent_(&parent), field_(field) {}
  // An item of the array at `parent`; `parent` outlives this place.
  constexpr Place(const Place& parent, std::size_t index) : parent_(&parent), index_(index) {}

  std::string Text() const {
    if (!parent_) return rootName_ ? rootName_(number_) : std::string();
    std::string text = parent_->Text();
    if (field_) return text.empty() ? std::string(field_) : text + "." + field_;
    return text + "[" + std::to_string(index_) + "]";
  }

 private:
  const Place* parent_ = nullptr;
  const char* field_ = nullptr;
  std::string (*rootName_)(std::int64_t) = nullptr;
  std::int64_t number_ = 0;
  std::size_t index_ = 0;
};

template <class T>
void Read(const Json& value, T& out, const Place& path, int depth);

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using element = T;
};

// Resolves {"ref": id} to an object while an asset bundle reads its objects; null when
// the id names no object of the bundle.
using ReferenceResolver = std::function<std::shared_ptr<Object>(std::int64_t id)>;
// The resolver of the read in progress on this thread (none outside a bundle's read).
inline thread_local const ReferenceResolver* currentResolver = nullptr;

template <class T>
void ReadReference(const Json& value, Ref<T>& out, const Place& path) {
  out = nullptr;
  if (value.is_null()) return;
  if (!currentResolver)
    throw Sys::ArgumentException("JSON value at '" + path.Text() + "' is a reference outside an asset bundle.");
  auto id = value.is_object() ? value.find("ref") : value.end();
  if (id == value.end() || !id->is_number_integer()) Mismatch(value, path.Text(), "a reference {\"ref\": id}");
  // A reference to an object that is missing, or of another type, is a missing reference.
  if (auto target = std::dynamic_pointer_cast<T>((*currentResolver)(id->get<std::int64_t>()))) out = Ref<T>(target);
}

[[noreturn]] inline void TooDeep() {
  throw Sys::ArgumentException("JSON document is nested deeper than " + std::to_string(kMaxDepth) + " levels.");
}

inline void CheckDepth(int depth) {
  if (depth > kMaxDepth) TooDeep();
}

template <class T>
void ReadRecord(const Json& value, T& out, const Place& path, int depth) {
  if (!value.is_object()) {
    const std::string text = path.Text();
    Mismatch(value, text.empty() ? "(root)" : text, "an object");
  }
  CheckDepth(depth);
  std::apply(
      [&](auto... field) {
        (
            [&] {
              auto it = value.find(field.name);
              if (it != value.end()) Read(*it, out.*(field.member), Place(path, field.name), depth + 1);
            }(),
            ...);
      },
      T::JsonFields());
}

[[noreturn]] inline void OutOfRange(const Json& value, const Place& path) {
  throw Sys::ArgumentException("JSON value at '" + path.Text() + "' is out of range: " + value.dump() + ".");
}

template <class T>
void ReadInteger(const Json& value, T& out, const Place& path) {
  if (!value.is_number_integer()) Mismatch(value, path.Text(), "an integer");
  bool fits = value.is_number_unsigned()
                  ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())
              : std::is_signed_v<T>
                  ? value.get<std::int64_t>() >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
                        value.get<std::int64_t>() <= static_cast<std::int64_t>(std::numeric_limits<T>::max())
                  : value.get<std::int64_t>() >= 0;
  if (!fits) OutOfRange(value, path);
  out = value.is_number_unsigned() ? static_cast<T>(value.get<std::uint64_t>())
                                   : static_cast<T>(value.get<std::int64_t>());
}

template <class T>
void ReadFloatingPoint(const Json& value, T& out, const Place& path) {
  if (!value.is_number()) Mismatch(value, path.Text(), "a number");
  const double number = value.get<double>();
  // Narrowing a double beyond the field's range is undefined, so it is refused.
  if (number > std::numeric_limits<T>::max() || number < std::numeric_limits<T>::lowest()) OutOfRange(value, path);
  out = static_cast<T>(number);
}

template <class T>
void ReadList(const Json& value, T& out, const Place& path, int depth) {
  if (!value.is_array()) Mismatch(value, path.Text(), "an array");
  CheckDepth(depth);
  T items;
  items.resize(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) Read(value[i], items[i], Place(path, i), depth + 1);
  out = std::move(items);
}

// One field by its kind.
template <class T>
void Read(const Json& value, T& out, const Place& path, int depth) {
  if constexpr (Sys::IsOptional<T>::value) {
    if (value.is_null()) {
      out.reset();
      return;
    }
    typename T::value_type inner{};
    Read(value, inner, path, depth);
    out = std::move(inner);
  } else if constexpr (Sys::IsSharedPtr<T>::value) {
    using Inner = typename T::element_type;
    if (value.is_null()) {
      out = nullptr;
      return;
    }
    auto made = std::make_shared<Inner>();
    Read(value, *made, path, depth);
    out = std::move(made);
  } else if constexpr (IsRef<T>::value) {
    ReadReference(value, out, path);
  } else if (value.is_null()) {
    return;  // keeps the default
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!value.is_boolean()) Mismatch(value, path.Text(), "a boolean");
    out = value.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    ReadInteger(value, out, path);
  } else if constexpr (std::is_enum_v<T>) {
    // Stored as its number, as the engine's serializer stores enums; any number of the type is kept.
    std::underlying_type_t<T> number{};
    Read(value, number, path, depth);
    out = static_cast<T>(number);
  } else if constexpr (std::is_floating_point_v<T>) {
    ReadFloatingPoint(value, out, path);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!value.is_string()) Mismatch(value, path.Text(), "a string");
    out = value.get<std::string>();
  } else if constexpr (Sys::IsVector<T>::value) {
    ReadList(value, out, path, depth);
  } else if constexpr (Record<T>) {
    ReadRecord(value, out, path, depth);
  } else {
    static_assert(Record<T>, "field kind not supported by the JSON mapper");
  }
}

template <class T>
Json Write(const T& value) {
  if constexpr (Sys::IsOptional<T>::value) {
    // Text is always written as a string, as the platform's mapper writes null text.
    if constexpr (std::is_same_v<typename T::value_type, std::string>) return Json(value.value_or(std::string()));
    else return value ? Write(*value) : Json(nullptr);
  } else if constexpr (Sys::IsSharedPtr<T>::value) {
    return value ? Write(*value) : Json(nullptr);
  } else if constexpr (std::is_same_v<T, float>) {
    // Shortest text of the float, so 0.1f writes as 0.1.
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return Json(std::stod(std::string(buffer, end)));
  } else if constexpr (std::is_enum_v<T>) {
    return Json(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
    return Json(value);
  } else if constexpr (Sys::IsVector<T>::value) {
    Json array = Json::array();
    for (const auto& item : value) array.push_back(Write(item));
    return array;
  } else {
    Json object = Json::object();
    std::apply([&](auto... field) { ((object[field.name] = Write(value.*(field.member))), ...); }, T::JsonFields());
    return object;
  }
}

}  // namespace json_detail

class JsonUtility {
 public:
  static constexpr int maxDepth = json_detail::kMaxDepth;

  template <class T>
  static std::shared_ptr<T> FromJson(const std::string& json) {
    json_detail::Json parsed;
    try {
      parsed = json_parse::Parse<json_detail::Json>(json, maxDepth);
    } catch (const json_parse::TooDeep&) {
      json_detail::TooDeep();
    } catch (const nlohmann::json::exception& e) {
      // Syntax errors and numbers beyond a double ("1e400") alike.
      throw Sys::ArgumentException(std::string("JSON parse error: ") + e.what());
    }
    if (parsed.is_null()) return nullptr;
    auto out = std::make_shared<T>();
    json_detail::ReadRecord(parsed, *out, json_detail::Place(), 1);
    return out;
  }

  template <class T>
  static std::string ToJson(const T& value, bool prettyPrint = false) {
    return json_detail::Write(value).dump(prettyPrint ? 4 : -1);
  }
};

}  // namespace Tovra
