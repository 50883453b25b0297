// The folders in which the build tools keep per-edition Android files, and the
// paths formed from them. Paths come out with forward slashes only.
//
//   BuildSettingsStageManagedPaths::GetDefaultAndroidSourceDirectory(BuildStage::KR)
//     == "Assets/StageSources/Android/KR"
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ProjSetting/BuildStage.h"

namespace BuildSettingsStageManagedPaths {

// The root of the per-edition Android source folders in the engine project.
inline constexpr const char* AndroidStageSourceRoot = "Assets/StageSources/Android";
// The edition-managed folder among the engine project's Android plug-in files.
inline constexpr const char* AndroidRuntimeRoot = "Assets/Plugins/Android/StageManaged";

// The root joined with the edition's member name (its decimal number when the
// value names no member).
std::string GetDefaultAndroidSourceDirectory(BraskCoreLib::ProjSetting::BuildStage stage);
// AndroidRuntimeRoot, normalised.
std::string GetRuntimeAndroidStageManagedRoot();
// `outputRoot` joined with "StageManaged". Joining follows this platform: only "/"
// separates and only a leading "/" makes a path absolute, so a Windows-style root
// keeps its parts and has its backslashes turned into "/" afterwards. An absent root
// raises ArgumentNullException (parameter "path1").
std::string GetOutputAndroidStageManagedRoot(const std::optional<std::string>& outputRoot);
// The distinct file names (without folders) of every file under
// AndroidStageSourceRoot, relative to the current directory, in the file system's
// walk order; names compared ordinally without regard to case, the first spelling
// kept, empty and white-space names dropped. No such folder: an empty list.
// A folder that cannot be read raises Sys::IOException with the system's text.
std::vector<std::string> EnumerateLegacyAndroidStageManagedFileNames();

}  // namespace BuildSettingsStageManagedPaths
