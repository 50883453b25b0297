#include "WexloWeb/WexloWebSign.h"

#include "Tovra/Md5.h"

namespace Ketta::Sdk::WexloWeb::WexloWebSign {

std::string HtmlSpecialChars(const std::optional<std::string>& value) {
  std::string out;
  if (!value) return out;
  out.reserve(value->size());
  // One pass gives the same text as the replacements in order, "&" first: an
  // ampersand that a later replacement brings in is never escaped again.
  for (char c : *value) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#039;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string Md5Hex(std::string_view input) {
  return Tovra::Md5::ToHex(Tovra::Md5::ComputeHash(reinterpret_cast<const std::uint8_t*>(input.data()), input.size()));
}

}  // namespace Ketta::Sdk::WexloWeb::WexloWebSign
