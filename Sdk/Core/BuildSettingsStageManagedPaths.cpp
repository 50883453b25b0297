#include "Core/BuildSettingsStageManagedPaths.h"

#include <algorithm>
#include <filesystem>
#include <unordered_set>

#include "Sys/Exception.h"
#include "Sys/Reflection.h"
#include "Sys/StringComparer.h"
#include "Sys/Text.h"

namespace BuildSettingsStageManagedPaths {
namespace {

std::string Normalize(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

// This platform's two-part path join.
std::string Combine(const std::optional<std::string>& first, const std::string& second) {
  if (!first) throw Sys::ArgumentNullException("path1");
  if (first->empty() || (!second.empty() && second.front() == '/')) return second;
  if (second.empty()) return *first;
  return first->back() == '/' ? *first + second : *first + "/" + second;
}

}  // namespace

std::string GetDefaultAndroidSourceDirectory(BraskCoreLib::ProjSetting::BuildStage stage) {
  return Normalize(Combine(std::string(AndroidStageSourceRoot), Sys::EnumName(stage)));
}

std::string GetRuntimeAndroidStageManagedRoot() { return Normalize(AndroidRuntimeRoot); }

std::string GetOutputAndroidStageManagedRoot(const std::optional<std::string>& outputRoot) {
  return Normalize(Combine(outputRoot, "StageManaged"));
}

std::vector<std::string> EnumerateLegacyAndroidStageManagedFileNames() {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  try {
    if (!fs::is_directory(AndroidStageSourceRoot)) return names;
    const auto& ignoreCase = Sys::StringComparer::OrdinalIgnoreCase();
    std::unordered_set<std::string, Sys::HasherBy<std::string>, Sys::EqualToBy<std::string>> seen(
        0, Sys::HasherBy<std::string>{&ignoreCase}, Sys::EqualToBy<std::string>{&ignoreCase});
    for (const auto& entry : fs::recursive_directory_iterator(AndroidStageSourceRoot)) {
      if (entry.is_directory()) continue;
      std::string name = entry.path().filename().string();
      if (Sys::IsWhiteSpace(name)) continue;
      if (seen.insert(name).second) names.push_back(std::move(name));
    }
  } catch (const fs::filesystem_error& e) {
    throw Sys::IOException(e.what());
  }
  return names;
}

}  // namespace BuildSettingsStageManagedPaths
