// Stored string preferences of the user, kept in "prefs.json" in the per-user data
// folder (Application::persistentDataPath) and read from there on first use.
// The cached preferences are process-wide and unguarded: main thread only.
#pragma once

#include <string>

namespace Tovra {

class PlayerPrefs {
 public:
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static bool HasKey(const std::string& key);
  // Stores the value and writes the file at once. A failed write raises Sys::IOException
  // and keeps the value in memory.
  static void SetString(const std::string& key, const std::string& value);
  static void DeleteKey(const std::string& key);
  // Forgets what was read, so the next use reads the file again (host start, tests).
  static void Reload();
};

}  // namespace Tovra
