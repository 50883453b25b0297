#include "Tovra/ColorUtility.h"

#include <array>
#include <cstdint>
#include <string>

namespace Tovra {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct Named {
  const char* name;
  Color32 color;
};

constexpr std::array<Named, 22> kNamed{{
    {"red", {255, 0, 0, 255}},       {"cyan", {0, 255, 255, 255}},        {"blue", {0, 0, 255, 255}},
    {"darkblue", {0, 0, 160, 255}},  {"lightblue", {173, 216, 230, 255}}, {"purple", {128, 0, 128, 255}},
    {"yellow", {255, 255, 0, 255}},  {"lime", {0, 255, 0, 255}},          {"fuchsia", {255, 0, 255, 255}},
    {"white", {255, 255, 255, 255}}, {"silver", {192, 192, 192, 255}},    {"grey", {128, 128, 128, 255}},
    {"black", {0, 0, 0, 255}},       {"orange", {255, 165, 0, 255}},      {"brown", {165, 42, 42, 255}},
    {"maroon", {128, 0, 0, 255}},    {"green", {0, 128, 0, 255}},         {"olive", {128, 128, 0, 255}},
    {"navy", {0, 0, 128, 255}},      {"teal", {0, 128, 128, 255}},        {"aqua", {0, 255, 255, 255}},
    {"magenta", {255, 0, 255, 255}},
}};

bool ParseHex(std::string_view digits, Color32& out) {
  const std::size_t n = digits.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return false;
  std::array<int, 8> v{};
  for (std::size_t i = 0; i < n; ++i) {
    v[i] = HexDigit(digits[i]);
    if (v[i] < 0) return false;
  }
  std::array<std::uint8_t, 4> channel{0, 0, 0, 255};
  const bool shortForm = n <= 4;
  const std::size_t count = shortForm ? n : n / 2;
  for (std::size_t c = 0; c < count; ++c)
    channel[c] = static_cast<std::uint8_t>(shortForm ? v[c] * 17 : v[2 * c] * 16 + v[2 * c + 1]);
  out = Color32(channel[0], channel[1], channel[2], channel[3]);
  return true;
}

bool ParseName(std::string_view text, Color32& out) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (const auto& named : kNamed)
    if (lower == named.name) {
      out = named.color;
      return true;
    }
  return false;
}

}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view html, Color& color) {
  Color32 parsed;
  const bool ok = !html.empty() && (html[0] == '#' ? ParseHex(html.substr(1), parsed) : ParseName(html, parsed));
  if (ok) color = parsed;
  return ok;
}

}  // namespace Tovra
