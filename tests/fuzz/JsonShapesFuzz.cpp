// Large nested JSON for every JSON reader, from a short description, so the fuzzer reaches
// the sizes a byte-level mutator never grows to. The input is text lines:
//
//   COUNT      a decimal repeat count
//   PREFIX
//   OPEN       written COUNT times after PREFIX
//   MIDDLE
//   CLOSE      written COUNT times after MIDDLE
//   SUFFIX
//
// (absent lines are empty), expanded to PREFIX + OPEN*COUNT + MIDDLE + CLOSE*COUNT + SUFFIX,
// at most kMaxText (1 MiB) bytes. "30000\n\n{"a":\n{}\n,"b":0}\n" is a chain of 30,000 objects,
// each followed by a second member.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"

namespace {

constexpr std::size_t kMaxText = 1u << 20;

struct Reader {
  void (*read)(const std::uint8_t*, std::size_t);
  const char* header;  // the reader's file header, before the JSON
};

const Reader kReaders[] = {
    {fuzz::json::BootConfig, ""},       {fuzz::json::BuildCodeJson, ""},           {fuzz::json::SplashManifest, ""},
    {fuzz::json::SceneDescription, ""}, {fuzz::json::SdkSeed, "TOVRA-BUNDLE 1\n"}, {fuzz::json::DeploymentConfig, ""},
    {fuzz::json::PlayerPrefs, ""},
};

std::string Expand(std::string_view description) {
  std::vector<std::string_view> lines;
  while (lines.size() < 6) {
    const std::size_t end = std::min(description.find('\n'), description.size());
    lines.push_back(description.substr(0, end));
    description.remove_prefix(std::min(end + 1, description.size()));
  }
  std::size_t count = 0;
  for (char c : lines[0].substr(0, 9))
    if (c >= '0' && c <= '9') count = count * 10 + static_cast<std::size_t>(c - '0');
  const std::string_view prefix = lines[1], open = lines[2], middle = lines[3], close = lines[4], suffix = lines[5];
  const std::size_t fixed = prefix.size() + middle.size() + suffix.size();
  const std::size_t each = open.size() + close.size();
  if (fixed > kMaxText) return {};
  if (each > 0) count = std::min(count, (kMaxText - fixed) / each);
  std::string text;
  text.reserve(fixed + each * count);
  text += prefix;
  for (std::size_t i = 0; i < count; ++i) text += open;
  text += middle;
  for (std::size_t i = 0; i < count; ++i) text += close;
  text += suffix;
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string json = Expand(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const Reader& reader : kReaders) {
    const std::string text = reader.header + json;
    reader.read(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  }
  return 0;
}
