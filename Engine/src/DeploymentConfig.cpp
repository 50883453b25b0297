#include "Tovra/DeploymentConfig.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

#include <nlohmann/json.hpp>

#include "Sys/Exception.h"
#include "Tovra/JsonParse.h"

namespace Tovra {
namespace {

struct Store {
  std::mutex lock;
  DeploymentConfig::Values values;
};

Store& State() {
  static auto* store = new Store();
  return *store;
}

// Reads the whole file; nullopt when there is none.
std::optional<std::string> ReadFile(const std::string& path) {
  const std::string failure = "Could not read deployment configuration " + path;
  std::error_code ec;
  bool exists = std::filesystem::exists(path, ec);
  if (ec) throw Sys::IOException(failure);
  if (!exists) return std::nullopt;
  if (!std::filesystem::is_regular_file(path, ec)) throw Sys::IOException(failure);
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Sys::IOException(failure);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw Sys::IOException(failure);
  return text;
}

DeploymentConfig::Values Parse(const std::string& path, const std::string& text) {
  const std::string what = "Deployment configuration " + path;
  nlohmann::json json;
  try {
    json = json_parse::Parse<nlohmann::json>(text, json_parse::kMaxLevels);
  } catch (const json_parse::TooDeep& e) {
    throw Sys::FormatException(what + " is not valid JSON (nested deeper than " + std::to_string(e.maxLevels) +
                               " levels)");
  } catch (const nlohmann::json::parse_error& e) {
    // The parser's own message quotes the text it read, which may be a secret.
    throw Sys::FormatException(what + " is not valid JSON (at byte " + std::to_string(e.byte) + ")");
  } catch (const nlohmann::json::exception&) {
    // A number beyond a double ("4e800") is the library's range error, not a parse error.
    throw Sys::FormatException(what + " is not valid JSON (a number out of range)");
  }
  if (!json.is_object()) throw Sys::FormatException(what + " is not a JSON object");
  DeploymentConfig::Values values;
  for (auto& [key, value] : json.items()) {
    if (value.is_null()) continue;
    if (!value.is_string()) throw Sys::FormatException(what + " has a value for \"" + key + "\" that is not a text");
    values.emplace(key, value.get<std::string>());
  }
  return values;
}

}  // namespace

void DeploymentConfig::Load(const std::string& path) {
  auto text = ReadFile(path);
  Install(text ? Parse(path, *text) : Values());
}

void DeploymentConfig::Install(Values values) {
  Store& store = State();
  std::lock_guard<std::mutex> guard(store.lock);
  store.values = std::move(values);
}

DeploymentConfig::Values DeploymentConfig::All() {
  Store& store = State();
  std::lock_guard<std::mutex> guard(store.lock);
  return store.values;
}

std::optional<std::string> DeploymentConfig::Get(std::string_view key) {
  Store& store = State();
  std::lock_guard<std::mutex> guard(store.lock);
  auto it = store.values.find(key);
  if (it == store.values.end()) return std::nullopt;
  return it->second;
}

}  // namespace Tovra
