// Copies and clears directory trees.
//
//   BraskCoreLib::FileUtil::CopyDirectory("Assets/Data", "Build/Data");
//   BraskCoreLib::FileUtil::ClearDirectory("Build/Temp", false);   // empty, kept
//
// Neither follows a symbolic link found inside the tree: a link (a looping one
// too) is copied or removed as a link, so nothing outside the given paths is
// read, written or deleted. File system failures (an over-long path included)
// raise Sys::IOException with the system's text; what was handled before a
// failure stays as it is.
#pragma once

#include <optional>
#include <string>

namespace BraskCoreLib {

class FileUtil {
 public:
  FileUtil() = delete;

  // Copies the tree under `SourcePath` into `DestinationPath` (made when missing,
  // also for a missing source), overwriting files there. '\\' in either path
  // counts as '/'. The source is listed before anything is made, so a destination
  // inside the source is copied into once, not without end. Each regular file is
  // written through Tovra::AtomicFile (a temporary file beside its destination,
  // renamed over it) and keeps its permissions; another kind of file (a named
  // pipe) raises. A link in the destination where the source has a folder or a
  // file is replaced, never written through.
  static void CopyDirectory(const std::string& SourcePath, const std::string& DestinationPath);
  // Deletes everything under `path`, and `path` itself too when `deleteParent`.
  // An absent or missing path is no error.
  static void ClearDirectory(const std::optional<std::string>& path, bool deleteParent);
};

}  // namespace BraskCoreLib
