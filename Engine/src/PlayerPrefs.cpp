#include "Tovra/PlayerPrefs.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Sys/Exception.h"
#include "Tovra/Application.h"
#include "Tovra/AtomicFile.h"
#include "Tovra/Debug.h"
#include "Tovra/JsonParse.h"

namespace Tovra {
namespace {

namespace fs = std::filesystem;

std::optional<std::map<std::string, std::string>>& Cache() {
  static auto* cache = new std::optional<std::map<std::string, std::string>>();
  return *cache;
}

fs::path File() { return fs::path(Application::persistentDataPath()) / "prefs.json"; }

std::map<std::string, std::string>& Values() {
  auto& cache = Cache();
  if (cache) return *cache;
  cache.emplace();
  std::ifstream in(File(), std::ios::binary);
  if (!in) return *cache;
  std::stringstream text;
  text << in.rdbuf();
  // A damaged file must not stop the game; start over with no preferences.
  auto unreadable = [](const std::exception& e) {
    Debug::LogWarning(std::string("PlayerPrefs: unreadable ") + File().string() + ": " + e.what());
  };
  try {
    auto json = json_parse::Parse<nlohmann::json>(text.str(), json_parse::kMaxLevels);
    for (auto& [key, value] : json.items())
      if (value.is_string()) (*cache)[key] = value.get<std::string>();
  } catch (const nlohmann::json::exception& e) {
    unreadable(e);
  } catch (const json_parse::TooDeep& e) {
    unreadable(e);
  }
  return *cache;
}

void Save() {
  nlohmann::json json = nlohmann::json::object();
  for (auto& [key, value] : Values()) json[key] = value;
  auto file = File();
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  // Replaced in one step, so a crash or a full disk never leaves half a file.
  const std::string text = json.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::string error;
  if (!AtomicFile::WriteAll(file.string(), reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), error))
    throw Sys::IOException("Could not write " + file.string() + ": " + error);
}

}  // namespace

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  auto& values = Values();
  auto it = values.find(key);
  return it == values.end() ? defaultValue : it->second;
}

bool PlayerPrefs::HasKey(const std::string& key) { return Values().count(key) > 0; }

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  Values()[key] = value;
  Save();
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  if (Values().erase(key)) Save();
}

void PlayerPrefs::Reload() { Cache().reset(); }

}  // namespace Tovra
