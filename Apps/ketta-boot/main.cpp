// ketta-boot: runs the game's boot for real. It builds the boot scene, runs frames until
// the boot has ended (and the splash is done) or the game-time limit has passed, and
// reports how it ended. Exit 0: the hand-off completed (or --help); 1: any other end;
// 2: bad arguments.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BootOptions.h"
#include "BootScene.h"
#include "HotUpdateBootEnd.h"
#include "HotUpdateUpdater.h"
#include "Sys/Exception.h"
#include "Sys/Reflection.h"
#include "Tovra/Application.h"
#include "Tovra/Debug.h"
#include "Tovra/DeploymentConfig.h"
#include "Tovra/PlayerLoop.h"
#include "Tovra/PlayerPrefs.h"
#include "Tovra/Scene.h"
#include "Tovra/Time.h"
#include "Tovra/VectorMath.h"

namespace fs = std::filesystem;

namespace {

int BadArguments(const std::string& message) {
  std::cerr << "ketta-boot: " << message << "\n" << kBootUsage;
  return 2;
}

// A device's data folder always exists, so a missing one is made. Whether it has room is
// the boot's business: a full disk is a fault the boot falls back from.
std::string CheckFolders(const BootOptions& options) {
  std::error_code ec;
  if (!fs::is_directory(options.packageDir, ec)) return "package folder '" + options.packageDir + "' does not exist";
  if (fs::exists(options.dataDir, ec)) {
    if (!fs::is_directory(options.dataDir, ec)) return "data folder '" + options.dataDir + "' is not a folder";
  } else if (!fs::create_directories(options.dataDir, ec) && ec) {
    return "data folder '" + options.dataDir + "' cannot be created: " + ec.message();
  }
  return {};
}

// How the boot ended, told by its end line: the report name of the last one, or "error".
std::string EndOf(const std::vector<std::string>& lines) {
  for (auto it = lines.rbegin(); it != lines.rend(); ++it)
    for (const auto& end : HotUpdateBootEnd::Lines)
      if (end.takesSuffix ? it->rfind(end.text, 0) == 0 : *it == end.text) return end.reportName;
  return "error";
}

int Run(int argc, char** argv) {
  std::string error;
  auto parsed = ParseBootOptions(argc, argv, error);
  if (!parsed) return BadArguments(error);
  if (parsed->help) {
    std::cout << kBootUsage;
    return 0;
  }
  const BootOptions& options = *parsed;
  if (auto problem = CheckFolders(options); !problem.empty()) return BadArguments(problem);

  std::vector<std::string> lines;
  Tovra::Debug::SetSink([&lines](Tovra::LogType type, const std::string& text) {
    const char* prefix = type == Tovra::LogType::Log ? "I " : type == Tovra::LogType::Warning ? "W " : "E ";
    const std::string line = prefix + text + "\n";
    // A log line stdout cannot take is lost, as on a device: the boot goes on, and how it
    // ended is still told by the exit status and the report.
    (void)std::fwrite(line.data(), 1, line.size(), stdout);
    (void)std::fflush(stdout);
    lines.push_back(text);
  });

  // The vector math the game code's libraries leave to the host.
  Tovra::VectorMath::RegisterHostOperations();
  Tovra::Application::Configure(fs::absolute(options.packageDir).lexically_normal().string(),
                                fs::absolute(options.dataDir).lexically_normal().string(), options.appVersion);
  try {
    if (options.deploymentFile) Tovra::DeploymentConfig::Load(*options.deploymentFile);
    for (const auto& [key, value] : options.prefs) Tovra::PlayerPrefs::SetString(key, value);
  } catch (const Sys::Exception& e) {
    return BadArguments(e.Message());
  }

  Tovra::Ref<HotUpdateBootstrap> boot;
  try {
    boot = BuildBootScene(options);
  } catch (const std::exception& e) {
    return BadArguments(e.what());
  }

  Tovra::PlayerLoop loop(options.unpaced ? Tovra::PlayerLoop::Unpaced(1.0f / 60)
                                         : Tovra::PlayerLoop::Paced(options.fps));
  bool timedOut = false;
  for (;;) {
    loop.RunFrame();
    AfterFrame(Tovra::Time::frameCount());
    bool running = boot && boot->HasRunningCoroutines();
    if (!running && !ScreenBusy()) break;
    if (Tovra::Time::time() >= options.maxSeconds) {
      timedOut = true;
      break;
    }
  }

  std::string end = timedOut ? "timeout" : EndOf(lines);
  if (options.reportFile) {
    nlohmann::ordered_json report;
    report["end"] = end;
    report["state"] = {
        {"HotUpdateDlls", HotUpdateUpdater::HotUpdateDlls},
        {"ApkBuildCode", HotUpdateUpdater::ApkBuildCode},
        {"CurBuildCode", HotUpdateUpdater::CurBuildCode},
        {"CurDllRevision", HotUpdateUpdater::CurDllRevision},
        {"RemoteDllRevision", HotUpdateUpdater::RemoteDllRevision},
        {"LastDataVersion", HotUpdateUpdater::LastDataVersion},
        {"CachedBundles", HotUpdateUpdater::CachedBundles},
    };
    ReportScreen(report);
    report["frames"] = Tovra::Time::frameCount();
    nlohmann::ordered_json modules = nlohmann::ordered_json::array();
    for (const auto& module : Sys::ModuleRegistry::Instance().Modules()) modules.push_back(module->FullName());
    report["modules"] = modules;
    std::ofstream out(options.reportFile->c_str());
    out << report.dump(2) << "\n";
    if (!out) std::cerr << "ketta-boot: could not write the report to " << *options.reportFile << "\n";
  }
  // Stops what still runs (a stalled request included) before the process ends.
  Tovra::Scene::Active().Clear();
  return end == HotUpdateBootEnd::Lines[0].reportName ? 0 : 1;
}

}  // namespace

// An error nothing in the boot caught (the host's own set-up, the report) ends the run
// as any other end that is not the hand-off.
int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (...) {
    std::cerr << "ketta-boot: " << Sys::CurrentException()->Message() << "\n";
    return 1;
  }
}
