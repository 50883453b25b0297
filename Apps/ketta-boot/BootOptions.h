// Command line of ketta-boot.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct BootOptions {
  std::string packageDir;
  std::string dataDir;
  std::vector<std::pair<std::string, std::string>> prefs;
  std::string appVersion = "1.0.0";
  float fps = 60;
  bool unpaced = false;
  float maxSeconds = 300;
  std::optional<std::string> reportFile;
  // The deployment configuration (service keys, hosts, buckets); none without it.
  std::optional<std::string> deploymentFile;
  // Options of the screen (scene description, screenshots), read by screen code.
  std::vector<std::pair<std::string, std::string>> screenOptions;
  // --help (or -h) was given: print the usage and run nothing; no other option is read.
  bool help = false;
};

// Parses argv; on a bad argument answers nullopt and sets `error`.
std::optional<BootOptions> ParseBootOptions(int argc, char** argv, std::string& error);
extern const char* const kBootUsage;
