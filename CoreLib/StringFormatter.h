// Text templates whose placeholders name keys, filled from one argument object
// through a getter per key:
//
//   auto getters = std::make_shared<BraskCoreLib::StringFormatter<Unit>::GetterMap>();
//   (*getters)["hp"] = [](const Unit& u, std::string_view fmt) { return Sys::ToString(u.hp, fmt); };
//   BraskCoreLib::StringFormatter<Unit> formatter(getters);
//   formatter.Format("HP {hp:N0}", unit);            // "HP 1,200"
//
// A placeholder is "{" key [":" format [":" ignored]] "}". There is no escape: a
// template cannot produce a literal "{"; a "}" outside a placeholder is copied.
// Keys are compared exactly (ordinal, case-sensitive); spaces belong to the key.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "StringExtention.h"
#include "StringKeyHash.h"
#include "Sys/Exception.h"
#include "Sys/Object.h"

namespace BraskCoreLib {

template <class TArg>
class StringFormatter {
 public:
  // The text for one placeholder from the argument and the placeholder's format
  // ("" when it has none); an absent result inserts nothing.
  using Getter = Sys::Func<std::optional<std::string>, const TArg&, std::string_view>;
  using GetterMap = std::unordered_map<std::string, Getter, StringKeyHash, std::equal_to<>>;

  // A formatter with an empty getter map of its own (no operation adds getters).
  StringFormatter() : _customFormatGetters(std::make_shared<GetterMap>()) {}
  // Uses the caller's map itself, not a copy: getters added or removed later take
  // effect in later calls. A null map makes the first placeholder raise
  // NullReferenceException.
  explicit StringFormatter(std::shared_ptr<GetterMap> customFormatGetters)
      : _customFormatGetters(std::move(customFormatGetters)) {}

  // `sourceString` with each placeholder replaced by its getter's text, left to
  // right, one getter call per placeholder in order; parsed anew on every call.
  // Outside a placeholder "{" opens one and every other character is copied;
  // inside, everything up to the next "}" is the placeholder's text ("{" included,
  // so "{{hp}" looks up the key "{hp"). A template that ends inside a placeholder
  // drops the text from its "{" on. A key without a getter inserts nothing (its
  // format is dropped with it). Raises NullReferenceException for a null template,
  // or for a null getter when its key is met; an error raised by a getter passes
  // to the caller.
  std::string Format(StringExtention::TextArg sourceString, const TArg& args) const {
    if (sourceString.IsNull()) throw Sys::NullReferenceException();
    std::string_view source = sourceString.View();
    std::string result;
    result.reserve(source.size() + source.size() / 2 + 16);
    for (std::size_t at = 0; at < source.size();) {
      std::size_t open = source.find('{', at);
      result.append(source.substr(at, open - at));  // literal text, "}" included
      if (open == std::string_view::npos) break;
      std::size_t close = source.find('}', open + 1);
      if (close == std::string_view::npos) break;  // unclosed: the rest is dropped
      auto [key, fmt] = ParseKeyFormat(source.substr(open + 1, close - open - 1));
      if (std::optional<std::string> text = GetParsed(key, fmt, args)) result += *text;
      at = close + 1;
    }
    return result;
  }

 private:
  // The key before the first ":" and the format between the first and the second
  // (anything after a second ":" is dropped); without ":", the whole text and "".
  static std::pair<std::string_view, std::string_view> ParseKeyFormat(std::string_view keyFormat) {
    std::size_t colon = keyFormat.find(':');
    if (colon == std::string_view::npos) return {keyFormat, std::string_view()};
    std::string_view rest = keyFormat.substr(colon + 1);
    return {keyFormat.substr(0, colon), rest.substr(0, rest.find(':'))};
  }

  // The getter's text for one placeholder; absent when the key has no getter.
  std::optional<std::string> GetParsed(std::string_view key, std::string_view fmt, const TArg& args) const {
    Sys::ThrowIfNull(_customFormatGetters);
    auto found = _customFormatGetters->find(key);
    if (found == _customFormatGetters->end()) return std::nullopt;
    // A copy: the getter may remove itself from the caller's map while it runs.
    Getter getter = found->second;
    return Sys::Invoke(getter, args, fmt);
  }

  std::shared_ptr<GetterMap> _customFormatGetters;
};

}  // namespace BraskCoreLib
