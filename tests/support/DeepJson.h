// Hostile JSON for the readers' tests: objects whose nesting goes far beyond any reader's
// limit, in the two shapes that once crashed or stalled them. Both are objects at the top,
// so a record reader gets as far as its nesting.
#pragma once

#include <string>

namespace ketta::test::deep_json {

// `levels` arrays one inside the other under "deep", then a second member:
// {"deep":[[[...]]],"next":1}, two bytes a level.
inline std::string Nested(int levels) {
  return "{\"deep\":" + std::string(levels, '[') + std::string(levels, ']') + ",\"next\":1}";
}

// `levels` objects one inside the other, each followed by a second member:
// {"a":{"a":{},"b":0},"b":0}, twelve bytes a level.
inline std::string Chain(int levels) {
  std::string json;
  json.reserve(12 * static_cast<std::size_t>(levels) + 2);
  for (int i = 0; i < levels; ++i) json += "{\"a\":";
  json += "{}";
  for (int i = 0; i < levels; ++i) json += ",\"b\":0}";
  return json;
}

}  // namespace ketta::test::deep_json
