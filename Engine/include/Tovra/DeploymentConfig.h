// Values of one deployment (service keys, client identifiers, host names, bucket
// names) kept out of the code: a JSON object of texts that the host reads at
// start-up, looked up by key.
//
//   Tovra::DeploymentConfig::Load("/etc/ketta/deployment.json");     // host, once
//   std::optional<std::string> host = Tovra::DeploymentConfig::Get("firebase.webLogin.authDomain");
//
// A deployment without the file has no values: every key is absent. The values
// are secrets of the deployment: nothing here logs them or puts them in an
// error text (key names and the file's path may appear). The store is shared by
// the whole process and safe to read from any thread.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Tovra {

class DeploymentConfig {
 public:
  using Values = std::map<std::string, std::string, std::less<>>;

  // Replaces every value with those of the file at `path`: a JSON object whose
  // values are texts; a null value leaves its key absent. A missing file leaves
  // no values. On failure the previous values stay and it raises
  // Sys::IOException "Could not read deployment configuration <path>" for a file
  // that cannot be read, Sys::FormatException "Deployment configuration <path>
  // is not valid JSON (at byte <n>)", "... is not valid JSON (nested deeper than
  // 256 levels)", "... is not a JSON object" or "... has a value for \"<key>\"
  // that is not a text".
  static void Load(const std::string& path);
  // Replaces every value (tests install fake ones).
  static void Install(Values values);
  // A copy of every value.
  static Values All();
  // The value of `key`; absent when the deployment has none.
  static std::optional<std::string> Get(std::string_view key);
};

}  // namespace Tovra
