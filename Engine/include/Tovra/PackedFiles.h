// The files packed in the application package (the packaged data folder), read
// synchronously through an index of what is there.
//
//   Tovra::PackedFiles::Initialize();
//   for (const auto& path : Tovra::PackedFiles::GetFiles("HotUpdate/_bundles", "*.bytes")) ...
//
// Paths are relative to Application::streamingAssetsPath(), with "/" between folders.
// Main thread only.
#pragma once

#include <string>
#include <vector>

namespace Tovra {

class PackedFiles {
 public:
  // Rebuilds the index from the packaged data folder; a missing folder indexes nothing.
  static void Initialize();

  // The indexed files that lie directly in `folder` (not in its sub-folders) whose whole
  // file name matches `pattern`: "*" any run of characters (none included), "?" exactly
  // one, any other character itself, letters without regard to case. Ordered by path,
  // ordinally after upper-casing each character. Raises Sys::InvalidOperationException
  // "PackedFiles.Initialize was not called." before the first Initialize.
  static std::vector<std::string> GetFiles(const std::string& folder, const std::string& pattern);

  // The file's path on disk (the packaged data folder joined with `path`).
  static std::string FullPath(const std::string& path);

  // Whether `name` matches `pattern` as GetFiles matches file names.
  static bool MatchesWildcard(const std::string& name, const std::string& pattern);
};

}  // namespace Tovra
