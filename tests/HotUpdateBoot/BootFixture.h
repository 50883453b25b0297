// The fixture of the boot's end-to-end tests: a copy of the demo package and store in a
// fresh folder, ketta-boot run against them, and its report and log lines read back.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "KettaProcess.h"

namespace boottest {

namespace fs = std::filesystem;
using ketta::test::StoreServer;
using ketta::test::TempDir;

inline const std::string kDemo = std::string(KETTA_BUILD_DIR) + "/demo";
inline const std::string kLib = std::string(KETTA_BUILD_DIR) + "/lib/";

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string Md5Of(const fs::path& path) {
  auto result = ketta::test::RunProcess("/usr/bin/md5sum", {path.string()});
  return result.out.substr(0, 32);
}

struct BootRun {
  int exitCode = -1;
  bool timedOut = false;
  std::vector<std::string> lines;  // log lines with their "I "/"W "/"E " level
  nlohmann::json report;

  bool Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
  bool HasPrefix(const std::string& prefix) const {
    return std::any_of(lines.begin(), lines.end(), [&](auto& l) { return l.rfind(prefix, 0) == 0; });
  }
  std::vector<std::string> Modules() const { return report["modules"].get<std::vector<std::string>>(); }
  int State(const char* key) const { return report["state"][key].get<int>(); }
  std::string Status() const { return report["status"].get<std::string>(); }
  std::string Versions() const { return report["progress"]["versionText"].get<std::string>(); }
};

class BootEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(kDemo + "/package", Package(), fs::copy_options::recursive);
    fs::copy(kDemo + "/store", StoreRoot(), fs::copy_options::recursive);
    fs::create_directories(Data());
    // A progress view and no splash, so the report tells the status the view shows.
    WriteFile(Scene(), R"({"width":320,"height":180,"root":{"name":"Canvas","children":[
      {"name":"Progress","progress":{"fillBar":"Bar","percentText":"Percent","statusText":"Status","versionText":"Version"},
       "children":[{"name":"Bar","slider":{}},{"name":"Percent","text":{}},{"name":"Status","text":{}},
                   {"name":"Version","text":{}}]}]}})");
  }

  fs::path Package() const { return fs::path(dir_.Path()) / "package"; }
  fs::path HotUpdate() const { return Package() / "HotUpdate"; }
  fs::path StoreRoot() const { return fs::path(dir_.Path()) / "store"; }
  fs::path Data() const { return fs::path(dir_.Path()) / "data"; }
  fs::path Scene() const { return fs::path(dir_.Path()) / "scene.json"; }
  fs::path Revision(int buildCode, int rev) const {
    return StoreRoot() / ("hotupdate_" + std::to_string(buildCode) + "_") / std::to_string(rev);
  }

  void PointAt(const StoreServer& store, const std::string& buildCodeDoc = "buildcode.json", int embedded = 1) {
    nlohmann::ordered_json cfg = {{"buildCodeUrl", store.BaseUrl() + buildCodeDoc},
                                  {"hotupdateBaseUrl", store.BaseUrl() + "hotupdate_120_/"},
                                  {"buildCode", 120},
                                  {"embeddedDllRevision", embedded}};
    WriteFile(HotUpdate() / "bootconfig.json", cfg.dump());
  }

  // The names in the cache folder of revision `rev` whose content does not match the
  // digest that the store's manifest of that revision gives them (or that it does not list).
  std::vector<std::string> CacheFilesNotInManifest(int rev) const {
    std::map<std::string, std::string> digests;
    std::istringstream manifest(ReadFile(Revision(120, rev) / "manifest.txt"));
    for (std::string line; std::getline(manifest, line);)
      if (auto at = line.find(';'); at != std::string::npos) digests[line.substr(0, at)] = line.substr(at + 1, 32);
    std::vector<std::string> strays;
    std::error_code ec;
    for (const auto& file : fs::directory_iterator(Data() / "hotupdate" / std::to_string(rev), ec)) {
      const std::string name = file.path().filename().string();
      auto it = digests.find(name);
      if (it == digests.end() || !fs::is_regular_file(fs::symlink_status(file.path())) ||
          Md5Of(file.path()) != it->second)
        strays.push_back(name);
    }
    return strays;
  }

  // Writes a manifest of the revision folder's files in the order given.
  void WriteManifest(const fs::path& revision, const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) text += name + ";" + Md5Of(revision / name) + "\n";
    WriteFile(revision / "manifest.txt", text);
  }

  // Runs ketta-boot with `extra` arguments; under `wrapper` (a program and its arguments,
  // which runs the rest of its command line) when one is given. A run that outlives
  // `timeout` is killed. Runs may overlap (each has its own report).
  BootRun Boot(std::vector<std::string> extra = {}, std::vector<std::string> wrapper = {},
               std::chrono::milliseconds timeout = std::chrono::seconds(60)) {
    auto reportPath = fs::path(dir_.Path()) / ("report-" + std::to_string(++boots_) + ".json");
    std::vector<std::string> args = {
        "--package", Package().string(),  "--data",  Data().string(), "--unpaced", "--max-seconds", "60",
        "--report",  reportPath.string(), "--scene", Scene().string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::string program = ketta::test::BinPath("ketta-boot");
    if (!wrapper.empty()) {
      args.insert(args.begin(), program);
      args.insert(args.begin(), wrapper.begin() + 1, wrapper.end());
      program = wrapper.front();
    }
    auto result = ketta::test::RunProcess(program, args, timeout);
    BootRun run;
    run.exitCode = result.exitCode;
    run.timedOut = result.timedOut;
    std::istringstream out(result.out);
    for (std::string line; std::getline(out, line);) run.lines.push_back(line);
    if (fs::exists(reportPath)) run.report = nlohmann::json::parse(ReadFile(reportPath));
    fs::remove(reportPath);
    return run;
  }

  static std::vector<std::string> Revision2Modules() {
    return {"KettaBattleLib, Version=1.0.2.0, Culture=neutral, PublicKeyToken=null",
            "Ketta, Version=1.0.2.0, Culture=neutral, PublicKeyToken=null",
            "Ketta.IAP.TovraIap5, Version=1.0.2.0, Culture=neutral, PublicKeyToken=null"};
  }
  static std::vector<std::string> PackedModules() {
    return {"KettaBattleLib, Version=1.0.1.0, Culture=neutral, PublicKeyToken=null",
            "Ketta, Version=1.0.1.0, Culture=neutral, PublicKeyToken=null",
            "Ketta.IAP.TovraIap5, Version=1.0.1.0, Culture=neutral, PublicKeyToken=null"};
  }

  TempDir dir_;
  std::atomic<int> boots_{0};
};

}  // namespace boottest
