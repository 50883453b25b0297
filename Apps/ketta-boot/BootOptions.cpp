#include "BootOptions.h"

#include <charconv>
#include <cmath>
#include <string_view>

const char* const kBootUsage =
    "usage: ketta-boot --package DIR --data DIR [--pref KEY=VALUE]... [--app-version TEXT]\n"
    "                  [--fps N | --unpaced] [--max-seconds S] [--report FILE] [--deployment FILE]\n"
    "                  [--scene FILE] [--screenshot FRAME:FILE]...\n"
    "  --package DIR      packaged data folder (holds HotUpdate/)\n"
    "  --data DIR         writable per-user data folder (cache and preferences)\n"
    "  --pref KEY=VALUE   store a preference before the boot starts\n"
    "  --app-version TEXT application version text (default 1.0.0)\n"
    "  --fps N            paced frames per second (default 60)\n"
    "  --unpaced          run frames as fast as possible with a fixed 1/60 s delta\n"
    "  --max-seconds S    stop after S seconds of game time (default 300)\n"
    "  --report FILE      write a JSON report of the run on exit\n"
    "  --deployment FILE  read the deployment configuration (a JSON object of texts)\n"
    "  --scene FILE       build the splash and the progress view from a scene description\n"
    "  --screenshot FRAME:FILE  write a PNG of the screen at that frame (repeatable)\n";

namespace {

bool ParseFloat(const std::string& text, float& out) {
  auto end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

// An option that takes a value, and what it does with it: false after setting `error`.
struct ValueOption {
  std::string_view name;
  bool (*take)(BootOptions& options, const std::string& arg, const std::string& v, std::string& error);
};

bool Wants(std::string& error, const std::string& what, const std::string& v) {
  error = what + ", got '" + v + "'";
  return false;
}

// An option that only stores its value.
template <auto Field>
bool Set(BootOptions& o, const std::string&, const std::string& v, std::string&) {
  o.*Field = v;
  return true;
}

bool Pref(BootOptions& o, const std::string&, const std::string& v, std::string& error) {
  auto eq = v.find('=');
  if (eq == std::string::npos || eq == 0) return Wants(error, "--pref wants KEY=VALUE", v);
  o.prefs.emplace_back(v.substr(0, eq), v.substr(eq + 1));
  return true;
}

bool Fps(BootOptions& o, const std::string&, const std::string& v, std::string& error) {
  if (ParseFloat(v, o.fps) && o.fps > 0 && o.fps <= 1000) return true;
  return Wants(error, "--fps wants a number of frames per second from 1 to 1000", v);
}

bool MaxSeconds(BootOptions& o, const std::string&, const std::string& v, std::string& error) {
  if (ParseFloat(v, o.maxSeconds) && o.maxSeconds > 0) return true;
  return Wants(error, "--max-seconds wants a positive number", v);
}

// Read by the screen code.
bool Screen(BootOptions& o, const std::string& arg, const std::string& v, std::string&) {
  o.screenOptions.emplace_back(arg, v);
  return true;
}

const ValueOption kValueOptions[] = {
    {"--package", Set<&BootOptions::packageDir>},
    {"--data", Set<&BootOptions::dataDir>},
    {"--pref", Pref},
    {"--app-version", Set<&BootOptions::appVersion>},
    {"--fps", Fps},
    {"--max-seconds", MaxSeconds},
    {"--report", Set<&BootOptions::reportFile>},
    {"--deployment", Set<&BootOptions::deploymentFile>},
    {"--scene", Screen},
    {"--screenshot", Screen},
};

const ValueOption* FindValueOption(const std::string& arg) {
  for (const ValueOption& option : kValueOptions)
    if (option.name == arg) return &option;
  return nullptr;
}

}  // namespace

std::optional<BootOptions> ParseBootOptions(int argc, char** argv, std::string& error) {
  BootOptions options;
  bool fpsGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      options.help = true;
      return options;
    }
    if (arg == "--unpaced") {
      options.unpaced = true;
      continue;
    }
    const ValueOption* option = FindValueOption(arg);
    if (option == nullptr) {
      error = "unknown argument '" + arg + "'";
      return std::nullopt;
    }
    if (i + 1 >= argc) {
      error = arg + " needs a value";
      return std::nullopt;
    }
    if (!option->take(options, arg, argv[++i], error)) return std::nullopt;
    fpsGiven = fpsGiven || arg == "--fps";
  }
  if (fpsGiven && options.unpaced) {
    error = "--fps and --unpaced exclude each other";
    return std::nullopt;
  }
  if (options.packageDir.empty() || options.dataDir.empty()) {
    error = "--package and --data are required";
    return std::nullopt;
  }
  return options;
}
