#include "BootOptions.h"

#include <charconv>
#include <cmath>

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

}  // namespace

std::optional<BootOptions> ParseBootOptions(int argc, char** argv, std::string& error) {
  BootOptions options;
  bool fpsGiven = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      options.help = true;
      return options;
    }
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--package") {
      if (!value(options.packageDir)) return std::nullopt;
    } else if (arg == "--data") {
      if (!value(options.dataDir)) return std::nullopt;
    } else if (arg == "--pref") {
      if (!value(v)) return std::nullopt;
      auto eq = v.find('=');
      if (eq == std::string::npos || eq == 0) {
        error = "--pref wants KEY=VALUE, got '" + v + "'";
        return std::nullopt;
      }
      options.prefs.emplace_back(v.substr(0, eq), v.substr(eq + 1));
    } else if (arg == "--app-version") {
      if (!value(options.appVersion)) return std::nullopt;
    } else if (arg == "--fps") {
      if (!value(v)) return std::nullopt;
      if (!ParseFloat(v, options.fps) || options.fps <= 0 || options.fps > 1000) {
        error = "--fps wants a number of frames per second from 1 to 1000, got '" + v + "'";
        return std::nullopt;
      }
      fpsGiven = true;
    } else if (arg == "--unpaced") {
      options.unpaced = true;
    } else if (arg == "--max-seconds") {
      if (!value(v)) return std::nullopt;
      if (!ParseFloat(v, options.maxSeconds) || options.maxSeconds <= 0) {
        error = "--max-seconds wants a positive number, got '" + v + "'";
        return std::nullopt;
      }
    } else if (arg == "--report") {
      if (!value(v)) return std::nullopt;
      options.reportFile = v;
    } else if (arg == "--deployment") {
      if (!value(v)) return std::nullopt;
      options.deploymentFile = v;
    } else if (arg == "--scene" || arg == "--screenshot") {
      if (!value(v)) return std::nullopt;
      options.screenOptions.emplace_back(arg, v);
    } else {
      error = "unknown argument '" + arg + "'";
      return std::nullopt;
    }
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
