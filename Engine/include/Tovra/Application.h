// Facts about the running application, set by the host before the first frame.
// Process-wide and unguarded: main thread only.
#pragma once

#include <string>

namespace Tovra {

class Application {
 public:
  // The packaged data folder (read-only files shipped with the application).
  static const std::string& streamingAssetsPath();
  // The writable per-user data folder, kept across runs.
  static const std::string& persistentDataPath();
  // The application's version text, e.g. "1.2.0".
  static const std::string& version();

  static void Configure(std::string streamingAssetsPath, std::string persistentDataPath, std::string version);
};

}  // namespace Tovra
