// The web shop's request signature: the MD5 digest (32 lower-case hex digits) of the
// field values, HTML-escaped and joined in the map's own key order, followed by the
// access key as it is.
//
//   WexloWebSign::Fields fields{{"type", "1"}, {"user_id", "7"}};
//   std::string sign = WexloWebSign::Compute(fields, "dummy-key");
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "Sys/Text.h"

namespace Ketta::Sdk::WexloWeb {

// A static class.
namespace WexloWebSign {

// Ordinal order of the keys (UTF-16 code units), the order both requests are signed in.
struct OrdinalLess {
  bool operator()(std::string_view a, std::string_view b) const { return Sys::CompareOrdinal(a, b) < 0; }
};
// Request fields by wire name; a null value counts as empty.
using Fields = std::map<std::string, std::optional<std::string>, OrdinalLess>;

// `value` with "&", "<", ">", the double quote and "'" replaced, in that order, by
// "&amp;", "&lt;", "&gt;", "&quot;" and "&#039;"; null or empty gives "".
std::string HtmlSpecialChars(const std::optional<std::string>& value);
// The signature of `input` already joined (values escaped, then the key).
std::string Md5Hex(std::string_view input);

// The signature of `param` walked in its own key order; a null key counts as empty.
template <class Compare>
std::string Compute(const std::map<std::string, std::optional<std::string>, Compare>& param,
                    const std::optional<std::string>& accessKey) {
  std::string input;
  for (const auto& [key, value] : param) input += HtmlSpecialChars(value);
  if (accessKey) input += *accessKey;
  return Md5Hex(input);
}

}  // namespace WexloWebSign

}  // namespace Ketta::Sdk::WexloWeb
