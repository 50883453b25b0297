// libFuzzer target for the CSV reader. The first three bytes pick the options
// (braces, delimiter, qualifier); the rest is the content. Every call must take
// at least one character or end, and every field must be valid UTF-8.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "CsvParser.h"
#include "FuzzSupport.h"
#include "Sys/Text.h"

namespace {

bool IsValidUtf8(const std::string& text) {
  std::string again;
  for (std::size_t i = 0; i < text.size();) Sys::AppendUtf8(again, Sys::DecodeUtf8(text, i));
  return again == text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const bool braces = (data[0] & 1) != 0;
  // Printable ASCII or a non-ASCII unit, so both paths of the reader are reached.
  const char16_t delimiter = (data[1] & 0x80) != 0 ? u'\u3001' : static_cast<char16_t>(0x20 + data[1] % 0x5F);
  const char16_t qualifier = (data[2] & 0x80) != 0 ? u'\u00AB' : static_cast<char16_t>(0x20 + data[2] % 0x5F);
  const std::string content(reinterpret_cast<const char*>(data) + 3, size - 3);
  BraskCoreLib::CsvParser parser(content, std::make_shared<std::vector<char16_t>>(1, delimiter), qualifier, braces);
  std::size_t calls = 0;
  while (auto record = parser.ParseLine()) {
    if (++calls > content.size() + 1) std::abort();
    for (const std::string& field : *record) {
      if (!IsValidUtf8(field)) std::abort();
    }
  }
  parser.Dispose();
  return 0;
}
