// The boot, end to end: ketta-boot (the real host) against ketta-store (a real loopback
// server), with real game modules, real files and a real per-user data folder.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "BootFixture.h"

using namespace boottest;

namespace {

TEST_F(BootEndToEnd, DeploymentConfigurationIsReadAndNeverPrinted) {
  auto file = fs::path(dir_.Path()) / "deployment.json";
  WriteFile(file, R"({"firebase.webLogin.apiKey": "dummy-secret-value"})");
  for (const auto& path : {file, fs::path(dir_.Path()) / "absent.json"}) {
    auto run = Boot({"--deployment", path.string()});
    EXPECT_EQ(run.exitCode, 0) << path;
    EXPECT_EQ(run.report["end"], "handoff-complete");
    for (const auto& line : run.lines) EXPECT_EQ(line.find("dummy-secret"), std::string::npos) << line;
  }
}

TEST_F(BootEndToEnd, PackedModulesWhenNoRemoteIsConfigured) {
  auto run = Boot();
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.report["end"], "handoff-complete");
  EXPECT_EQ(run.Modules(), PackedModules());
  EXPECT_EQ(run.State("RemoteDllRevision"), -1);
  EXPECT_EQ(run.State("CurDllRevision"), 1);
  EXPECT_TRUE(run.Has("I [Updater] embedded dll 로드: 3"));
  EXPECT_TRUE(run.Has("I [HotUpdateBoot] LoadMetadataForAOTAssembly Sys.Runtime.meta.bytes: OK"));
  EXPECT_TRUE(run.Has("I [HotUpdateBoot] PrepareLoginScene 호출 dataVersion=0"));
  EXPECT_TRUE(run.Has("I [HotUpdateBoot] LoginScene 핸드오프 완료"));
  EXPECT_EQ(run.Status(), "Preparing login");
  EXPECT_EQ(run.Versions(), "Current v1.0.0 120(120-1)   |   Latest Checking");
  EXPECT_FALSE(fs::exists(Data() / "hotupdate"));
}

TEST_F(BootEndToEnd, NewerRevisionIsDownloadedCachedAndLoadedInManifestOrder) {
  // A manifest order unlike the packed one shows whose order the boot follows.
  WriteManifest(Revision(120, 2),
                {"Ketta.IAP.TovraIap5.dll.bytes", "data_table.bin", "KettaBattleLib.dll.bytes", "Ketta.dll.bytes"});
  StoreServer store(StoreRoot().string());
  PointAt(store);

  auto first = Boot();
  EXPECT_EQ(first.exitCode, 0);
  auto r2 = Revision2Modules();
  EXPECT_EQ(first.Modules(), (std::vector<std::string>{r2[2], r2[0], r2[1]}));
  EXPECT_EQ(first.State("RemoteDllRevision"), 2);
  EXPECT_EQ(first.State("CurDllRevision"), 2);
  EXPECT_EQ(first.State("CurBuildCode"), 120);
  EXPECT_EQ(first.State("ApkBuildCode"), 120);
  EXPECT_EQ(first.State("LastDataVersion"), 7);
  const auto cache = Data() / "hotupdate" / "2";
  EXPECT_EQ(first.report["state"]["CachedBundles"],
            nlohmann::json({{"data_table.bin", (cache / "data_table.bin").string()}}));
  EXPECT_TRUE(first.Has("I [Updater] remoteRev=2 embeddedRev=1 dllSrcOverride=False"));
  EXPECT_TRUE(first.Has("I [Updater] 원격 패치 로드: rev 2 (dll 3, bundle 1)"));
  EXPECT_TRUE(first.Has("I [HotUpdateBoot] PrepareLoginScene 호출 dataVersion=7"));
  EXPECT_EQ(first.Versions(), "Current v1.0.0 120(120-2)   |   Latest r2");
  for (auto name : {"Ketta.dll.bytes", "KettaBattleLib.dll.bytes", "Ketta.IAP.TovraIap5.dll.bytes", "data_table.bin"})
    EXPECT_EQ(ReadFile(cache / name), ReadFile(Revision(120, 2) / name)) << name;
  EXPECT_EQ(store.RequestLog().size(), 6u);

  // The second start finds every file cached and valid: the document and the manifest only.
  auto second = Boot();
  EXPECT_EQ(second.exitCode, 0);
  EXPECT_EQ(second.Modules(), first.Modules());
  auto log = store.RequestLog();
  ASSERT_EQ(log.size(), 8u);
  EXPECT_EQ(log[6], "GET /buildcode.json");
  EXPECT_EQ(log[7], "GET /hotupdate_120_/2/manifest.txt");
}

TEST_F(BootEndToEnd, AStaleCachedFileIsDownloadedAgain) {
  StoreServer store(StoreRoot().string());
  PointAt(store);
  WriteFile(Data() / "hotupdate" / "2" / "Ketta.dll.bytes", "stale");
  auto run = Boot();
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(ReadFile(Data() / "hotupdate" / "2" / "Ketta.dll.bytes"), ReadFile(Revision(120, 2) / "Ketta.dll.bytes"));
}

TEST_F(BootEndToEnd, StoredReleaseStepSelectsItsEntry) {
  StoreServer store(StoreRoot().string());
  PointAt(store);
  struct Case {
    std::string step;
    int dataVersion;
  };
  for (const auto& c : {Case{"QA", 8}, Case{"LIVE", 7}, Case{"REVIEW", 7}}) {
    auto run = Boot({"--pref", "HotUpdate.SelectedReleaseStep=" + c.step});
    EXPECT_EQ(run.exitCode, 0) << c.step;
    EXPECT_EQ(run.State("LastDataVersion"), c.dataVersion) << c.step;
  }
}

TEST_F(BootEndToEnd, EntryWithAnotherBuildCodeMovesTheSource) {
  // Build code 121 publishes revision 1, lower than the packed one: the move alone forces the update.
  fs::create_directories(Revision(121, 1));
  for (auto name : {"KettaBattleLib.dll.bytes", "Ketta.dll.bytes", "Ketta.IAP.TovraIap5.dll.bytes"})
    fs::copy_file(Revision(120, 2) / name, Revision(121, 1) / name);
  WriteManifest(Revision(121, 1), {"KettaBattleLib.dll.bytes", "Ketta.dll.bytes", "Ketta.IAP.TovraIap5.dll.bytes"});
  WriteFile(
      StoreRoot() / "moved.json",
      R"({"entries":[{"buildCode":120,"releaseStep":"LIVE","dataVersion":4,"dllRevision":1,"dllBuildCode":121}]})");
  StoreServer store(StoreRoot().string());
  PointAt(store, "moved.json", 2);

  auto run = Boot();
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.Has("I [Updater] dll 소스 buildCode 치환: 120 → 121"));
  EXPECT_TRUE(run.Has("I [Updater] remoteRev=1 embeddedRev=2 dllSrcOverride=True"));
  EXPECT_EQ(run.State("CurBuildCode"), 121);
  EXPECT_EQ(run.State("CurDllRevision"), 1);
  EXPECT_EQ(run.Modules(), Revision2Modules());
  auto log = store.RequestLog();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[1], "GET /hotupdate_121_/1/manifest.txt");
  EXPECT_TRUE(fs::exists(Data() / "hotupdate" / "1" / "Ketta.dll.bytes"));
}

TEST_F(BootEndToEnd, MovedSourceWithoutBaseAddressFallsBack) {
  WriteFile(
      StoreRoot() / "moved.json",
      R"({"entries":[{"buildCode":120,"releaseStep":"LIVE","dataVersion":4,"dllRevision":1,"dllBuildCode":121}]})");
  StoreServer store(StoreRoot().string());
  WriteFile(HotUpdate() / "bootconfig.json",
            R"({"buildCodeUrl":")" + store.BaseUrl() + R"(moved.json","buildCode":120,"embeddedDllRevision":2})");
  auto run = Boot();
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.Has("W [Updater] hotupdateBaseUrl 없음 → embedded"));
  EXPECT_EQ(run.Modules(), PackedModules());
  EXPECT_EQ(store.RequestLog().size(), 1u);
}

TEST_F(BootEndToEnd, NewerRevisionWithoutBaseAddressFallsBack) {
  StoreServer store(StoreRoot().string());
  WriteFile(HotUpdate() / "bootconfig.json",
            R"({"buildCodeUrl":")" + store.BaseUrl() + R"(buildcode.json","buildCode":120,"embeddedDllRevision":1})");
  auto run = Boot();
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.Has("W [Updater] GET 실패 2/manifest.txt: Malformed URL: 2/manifest.txt"));
  EXPECT_TRUE(run.Has("W [Updater] manifest 비어있음 → embedded"));
  EXPECT_EQ(run.Modules(), PackedModules());
}

TEST_F(BootEndToEnd, PlainTextBuildCodeForm) {
  WriteFile(StoreRoot() / "buildcode.txt", "120;LIVE; 2 \n");
  StoreServer store(StoreRoot().string());
  PointAt(store, "buildcode.txt");
  auto run = Boot();
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.State("RemoteDllRevision"), 2);
  EXPECT_EQ(run.State("LastDataVersion"), 0);
  EXPECT_EQ(run.Modules(), Revision2Modules());
}

TEST_F(BootEndToEnd, RemoteRevisionNotNewerKeepsThePackedModules) {
  StoreServer store(StoreRoot().string());
  PointAt(store, "buildcode.json", 2);
  auto run = Boot();
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.Modules(), PackedModules());
  EXPECT_EQ(run.State("RemoteDllRevision"), 2);
  EXPECT_EQ(run.State("CurDllRevision"), 2);  // the packed revision, as configured
  EXPECT_EQ(store.RequestLog().size(), 1u);
}

TEST_F(BootEndToEnd, DownloadFailingOnTheThirdOfFiveFilesFallsBack) {
  const auto rev = Revision(120, 2);
  WriteFile(rev / "extra_a.bin", "extra a");
  WriteFile(rev / "extra_b.bin", "extra b");
  WriteManifest(rev, {"data_table.bin", "extra_a.bin", "KettaBattleLib.dll.bytes", "Ketta.dll.bytes", "extra_b.bin"});
  StoreServer store(StoreRoot().string(), {"/hotupdate_120_/2/KettaBattleLib.dll.bytes=404"});
  PointAt(store);

  auto run = Boot();
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.Modules(), PackedModules());
  EXPECT_TRUE(run.HasPrefix("W [Updater] GET 실패 " + store.BaseUrl() +
                            "hotupdate_120_/2/KettaBattleLib.dll.bytes: HTTP/1.1 404"));
  EXPECT_TRUE(run.Has("W [Updater] hash 불일치/다운실패: KettaBattleLib.dll.bytes → embedded"));
  EXPECT_TRUE(run.report["state"]["CachedBundles"].empty());
  EXPECT_EQ(run.State("CurDllRevision"), 2);
  const auto cache = Data() / "hotupdate" / "2";
  EXPECT_TRUE(fs::exists(cache / "data_table.bin"));
  EXPECT_TRUE(fs::exists(cache / "extra_a.bin"));
  EXPECT_FALSE(fs::exists(cache / "KettaBattleLib.dll.bytes"));
  EXPECT_FALSE(fs::exists(cache / "extra_b.bin"));
}

TEST_F(BootEndToEnd, BrokenDownloadsFallBack) {
  for (std::string kind : {"corrupt", "truncate", "drop", "500"}) {
    SCOPED_TRACE(kind);
    fs::remove_all(Data() / "hotupdate");
    StoreServer store(StoreRoot().string(), {"/hotupdate_120_/2/Ketta.dll.bytes=" + kind});
    PointAt(store);
    auto run = Boot();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Modules(), PackedModules());
    EXPECT_TRUE(run.Has("W [Updater] hash 불일치/다운실패: Ketta.dll.bytes → embedded"));
    EXPECT_FALSE(fs::exists(Data() / "hotupdate" / "2" / "Ketta.dll.bytes"));
  }
}

// A data file's pieces are written in buffers of 256 KiB: whatever its size against the
// buffer, the cached file is the served one, and a damaged one is refused as before, with
// nothing left at its path or beside it.
TEST_F(BootEndToEnd, DataFilesOfEverySizeAgainstTheWriteBufferAreCachedWholeOrRefused) {
  constexpr std::size_t kBuffer = 256 * 1024;
  const auto rev = Revision(120, 2);
  const auto cache = Data() / "hotupdate" / "2";
  const std::vector<std::string> modules = {"KettaBattleLib.dll.bytes", "Ketta.dll.bytes",
                                            "Ketta.IAP.TovraIap5.dll.bytes"};
  for (std::size_t size :
       {std::size_t{0}, std::size_t{1}, std::size_t{16383}, kBuffer, kBuffer + 1, 2 * kBuffer + 12345}) {
    SCOPED_TRACE(size);
    std::string body(size, '\0');
    for (std::size_t i = 0; i < size; ++i) body[i] = static_cast<char>((i * 131 + size) >> 3);
    WriteFile(rev / "sized.bin", body);
    auto names = modules;
    names.insert(names.begin() + 1, "sized.bin");
    WriteManifest(rev, names);
    for (bool corrupt : {false, true}) {
      SCOPED_TRACE(corrupt ? "corrupt" : "whole");
      if (corrupt && size == 0) continue;  // nothing to damage
      fs::remove_all(Data() / "hotupdate");
      std::vector<std::string> faults;
      if (corrupt) faults.push_back("/hotupdate_120_/2/sized.bin=corrupt");
      StoreServer store(StoreRoot().string(), faults);
      PointAt(store);
      auto run = Boot();
      EXPECT_EQ(run.exitCode, 0);
      EXPECT_EQ(run.Has("W [Updater] hash 불일치/다운실패: sized.bin → embedded"), corrupt);
      EXPECT_EQ(run.Modules(), corrupt ? PackedModules() : Revision2Modules());
      if (corrupt) EXPECT_FALSE(fs::exists(cache / "sized.bin"));
      else EXPECT_EQ(ReadFile(cache / "sized.bin"), body);
      for (const auto& file : fs::directory_iterator(cache))
        EXPECT_NE(file.path().filename().string().rfind("..tmp-", 0), 0u) << file.path();
    }
  }
}

TEST_F(BootEndToEnd, UpperCaseDigestNeverMatches) {
  const auto rev = Revision(120, 2);
  std::string manifest = ReadFile(rev / "manifest.txt");
  auto at = manifest.find("Ketta.dll.bytes;") + std::string("Ketta.dll.bytes;").size();
  std::transform(manifest.begin() + at, manifest.begin() + at + 32, manifest.begin() + at, ::toupper);
  WriteFile(rev / "manifest.txt", manifest);
  StoreServer store(StoreRoot().string());
  PointAt(store);
  auto run = Boot();
  EXPECT_EQ(run.Modules(), PackedModules());
  EXPECT_TRUE(run.Has("W [Updater] hash 불일치/다운실패: Ketta.dll.bytes → embedded"));
}

TEST_F(BootEndToEnd, InvalidManifestNamesFallBackBeforeAnyRequest) {
  for (std::string name : {"../escape.bin", "sub/file.bin", "back\\slash.bin", "dots..bin"}) {
    SCOPED_TRACE(name);
    fs::remove_all(Data() / "hotupdate");
    WriteFile(Revision(120, 2) / "manifest.txt", "data_table.bin;" + Md5Of(Revision(120, 2) / "data_table.bin") + "\n" +
                                                     name + ";00000000000000000000000000000000\n");
    StoreServer store(StoreRoot().string());
    PointAt(store);
    auto run = Boot();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Has("W [Updater] 잘못된 manifest name: " + name + " → embedded"));
    EXPECT_EQ(run.Modules(), PackedModules());
    auto log = store.RequestLog();
    EXPECT_EQ(log.size(), 3u);  // document, manifest, the valid data file
    EXPECT_FALSE(fs::exists(Data() / "hotupdate" / "escape.bin"));
  }
}

TEST_F(BootEndToEnd, EmptyManifestFallsBack) {
  WriteFile(Revision(120, 2) / "manifest.txt", "\n  \nonly-one-field\n");
  StoreServer store(StoreRoot().string());
  PointAt(store);
  auto run = Boot();
  EXPECT_TRUE(run.Has("W [Updater] manifest 비어있음 → embedded"));
  EXPECT_EQ(run.Modules(), PackedModules());
}

TEST_F(BootEndToEnd, ManifestOfDataFilesOnlyEndsWithoutModules) {
  WriteManifest(Revision(120, 2), {"data_table.bin"});
  StoreServer store(StoreRoot().string());
  PointAt(store);
  auto run = Boot();
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.report["end"], "no-modules");
  EXPECT_TRUE(run.Has("I [Updater] 원격 패치 로드: rev 2 (dll 0, bundle 1)"));
  EXPECT_TRUE(run.Has("E [HotUpdateBoot] dll 확보 실패"));
  EXPECT_EQ(run.Status(), "Checking version");
}

TEST_F(BootEndToEnd, CacheWriteFailureKeepsCodeModulesInMemory) {
  WriteFile(Data() / "hotupdate", "a file where the cache folder belongs");
  StoreServer store(StoreRoot().string());
  PointAt(store);
  WriteManifest(Revision(120, 2), {"KettaBattleLib.dll.bytes", "Ketta.dll.bytes", "Ketta.IAP.TovraIap5.dll.bytes"});
  auto run = Boot();
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.HasPrefix(
      "W [Updater] cache write 실패: " + (Data() / "hotupdate" / "2" / "Ketta.dll.bytes").string() + " "));
  EXPECT_EQ(run.Modules(), Revision2Modules());

  // A data file is only published from disk; the same failure makes the boot fall back.
  WriteManifest(Revision(120, 2), {"Ketta.dll.bytes", "data_table.bin"});
  run = Boot();
  EXPECT_TRUE(run.Has("W [Updater] 번들 캐시 파일 없음(write 실패?) → embedded: data_table.bin"));
  EXPECT_EQ(run.Modules(), PackedModules());
  EXPECT_TRUE(run.report["state"]["CachedBundles"].empty());
}

TEST_F(BootEndToEnd, DataFileLeftStaleByAFailedWriteIsNotPublished) {
  const auto rev = Revision(120, 2);
  WriteFile(rev / "big.bin", std::string(256 * 1024, 'b'));
  WriteManifest(rev, {"KettaBattleLib.dll.bytes", "Ketta.dll.bytes", "Ketta.IAP.TovraIap5.dll.bytes", "big.bin"});
  const auto stale = Data() / "hotupdate" / "2" / "big.bin";
  WriteFile(stale, "stale");
  StoreServer store(StoreRoot().string());
  PointAt(store);

  // Writes of the boot beyond 32 KiB fail (EFBIG), as on a full disk.
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited{32 * 1024, old.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  auto run = Boot();
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previous);

  EXPECT_TRUE(run.HasPrefix("W [Updater] cache write 실패: " + stale.string() + " "));
  EXPECT_TRUE(run.Has("W [Updater] 번들 캐시 파일 없음(write 실패?) → embedded: big.bin"));
  EXPECT_TRUE(run.Has("I [Updater] embedded dll 로드: 3"));  // (the limit also stops loading them)
  EXPECT_TRUE(run.report["state"]["CachedBundles"].empty());
}

TEST_F(BootEndToEnd, StalledBuildCodeServerHoldsTheBootUntilTheLimit) {
  StoreServer store(StoreRoot().string(), {"/buildcode.json=stall"});
  PointAt(store);
  auto run = Boot({"--max-seconds", "2"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.report["end"], "timeout");
  EXPECT_EQ(run.Status(), "Checking version");
  EXPECT_EQ(run.report["progress"]["percentText"], "0%");
  EXPECT_EQ(run.State("RemoteDllRevision"), -1);
  EXPECT_TRUE(run.report["modules"].empty());
}

TEST_F(BootEndToEnd, RefusedBuildCodeServerRunsThePackedModules) {
  int port;
  {
    StoreServer gone(StoreRoot().string());
    port = gone.Port();
  }
  WriteFile(HotUpdate() / "bootconfig.json",
            R"({"buildCodeUrl":"http://127.0.0.1:)" + std::to_string(port) +
                R"(/buildcode.json","hotupdateBaseUrl":"x","buildCode":120,"embeddedDllRevision":1})");
  auto run = Boot();
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.HasPrefix("W [Updater] GET 실패 http://127.0.0.1:" + std::to_string(port) + "/buildcode.json: "));
  EXPECT_EQ(run.State("RemoteDllRevision"), 0);
  EXPECT_EQ(run.Modules(), PackedModules());
}

TEST_F(BootEndToEnd, BrokenBootConfigurationRunsThePackedModules) {
  WriteFile(HotUpdate() / "bootconfig.json", "{\"buildCode\": \"not a number\"}");
  auto run = Boot();
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.HasPrefix("W [Updater] bootconfig 파싱 실패: "));
  EXPECT_EQ(run.State("ApkBuildCode"), 0);
  EXPECT_EQ(run.State("RemoteDllRevision"), -1);
}

TEST_F(BootEndToEnd, MalformedUtf8InsideTextIsDecodedNotRefused) {
  // A stray byte that is not UTF-8 reads as U+FFFD; the documents are still mapped.
  WriteFile(StoreRoot() / "odd.json",
            "{\"note\":\"\xfe\",\"entries\":[{\"buildCode\":120,\"releaseStep\":\"LIVE\",\"dataVersion\":5,"
            "\"dllRevision\":2,\"dllBuildCode\":0}]}");
  StoreServer store(StoreRoot().string());
  WriteFile(HotUpdate() / "bootconfig.json", "{\"note\":\"caf\xe9\",\"buildCodeUrl\":\"" + store.BaseUrl() +
                                                 "odd.json\",\"hotupdateBaseUrl\":\"" + store.BaseUrl() +
                                                 "hotupdate_120_/\",\"buildCode\":120,\"embeddedDllRevision\":1}");
  WriteFile(HotUpdate() / "aotlist.txt", "Sys.Runtime.meta.bytes\n\xff\n");
  auto run = Boot();
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_FALSE(run.HasPrefix("W [Updater] bootconfig 파싱 실패"));
  EXPECT_FALSE(run.HasPrefix("W [BuildCodeJson] Parse 실패"));
  EXPECT_EQ(run.State("LastDataVersion"), 5);
  EXPECT_EQ(run.Modules(), Revision2Modules());
  EXPECT_TRUE(run.Has("W [HotUpdateBoot] AOT meta missing: \xef\xbf\xbd"));
}

TEST_F(BootEndToEnd, MissingPackedModuleIsLeftOut) {
  fs::remove(HotUpdate() / "Ketta.IAP.TovraIap5.dll.bytes");
  auto run = Boot();
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.Has("E [Updater] embedded dll 누락: Ketta.IAP.TovraIap5"));
  EXPECT_TRUE(run.Has("I [Updater] embedded dll 로드: 2"));
}

TEST_F(BootEndToEnd, ImageListIsTrimmedAndMissingImagesOnlyWarn) {
  WriteFile(HotUpdate() / "aotlist.txt",
            "Sys.Runtime.meta.bytes  \r\n\r\n missing.meta.bytes\r\nTovra.Engine.meta.bytes\r\n");
  WriteFile(HotUpdate() / "aot" / "Tovra.Engine.meta.bytes", "not an image");
  auto run = Boot();
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.Has("I [HotUpdateBoot] LoadMetadataForAOTAssembly Sys.Runtime.meta.bytes: OK"));
  EXPECT_TRUE(run.HasPrefix("W [HotUpdateSA] read 실패 HotUpdate/aot/missing.meta.bytes: "));
  EXPECT_TRUE(run.Has("W [HotUpdateBoot] AOT meta missing: missing.meta.bytes"));
  EXPECT_TRUE(run.Has("I [HotUpdateBoot] LoadMetadataForAOTAssembly Tovra.Engine.meta.bytes: BadImageFormat"));
}

TEST_F(BootEndToEnd, MissingImageListGoesStraightToTheModules) {
  fs::remove(HotUpdate() / "aotlist.txt");
  auto run = Boot();
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.Has("W [HotUpdateBoot] aotlist.txt 없음 — AOT 메타 스킵(에디터/메타미생성)"));
  EXPECT_FALSE(run.HasPrefix("I [HotUpdateBoot] LoadMetadataForAOTAssembly"));
}

// Hand-off endings, with the packed "Ketta" module replaced by a test module.
class HandOff : public BootEndToEnd {
 protected:
  void UseKetta(const std::string& fixture) {
    fs::copy_file(kLib + fixture + ".so", HotUpdate() / "Ketta.dll.bytes", fs::copy_options::overwrite_existing);
  }
};

TEST_F(HandOff, ModuleThatFailsToLoadStopsTheLoop) {
  WriteFile(HotUpdate() / "Ketta.dll.bytes", "this is not a code module");
  auto run = Boot();
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.report["end"], "module-load-failed");
  EXPECT_TRUE(run.HasPrefix(
      "E [HotUpdateBoot] Assembly.Load 실패 Ketta: System.BadImageFormatException: Could not load code module"));
  EXPECT_EQ(run.Modules(), (std::vector<std::string>{PackedModules()[0]}));
  EXPECT_EQ(run.Status(), "Code apply failed: Ketta");
  EXPECT_EQ(run.report["progress"]["percentText"], "97%");
}

TEST_F(HandOff, EndingsOfTheHandOff) {
  struct Case {
    std::string fixture;
    int exitCode;
    std::string end;
    std::string line;
    std::string status;
  };
  const Case cases[] = {
      {"fixture_ok", 0, "handoff-complete", "I [HotUpdateBoot] LoginScene 핸드오프 완료", "Preparing"},
      {"fixture_immediate", 0, "handoff-complete", "I [HotUpdateBoot] LoginScene 핸드오프 완료", "Applying code"},
      {"fixture_failmsg", 1, "preparation-failed", "E [HotUpdateBoot] 준비 실패: 서버 점검 중",
       "Preparation failed: 서버 점검 중"},
      {"fixture_failnomsg", 1, "preparation-failed", "E [HotUpdateBoot] 준비 실패: ", "Preparation failed: "},
      {"fixture_notype", 1, "handoff-type-missing", "E [HotUpdateBoot] HotUpdateLoginPreparer 타입 없음",
       "Handoff type not found"},
      {"fixture_nomethod", 1, "handoff-method-missing", "E [HotUpdateBoot] PrepareLoginScene 없음",
       "Handoff method not found"},
      {"fixture_notketta", 1, "no-ketta-module", "E [HotUpdateBoot] Ketta 어셈블리 미확보", "Applying code"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    UseKetta(c.fixture);
    auto run = Boot();
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.report["end"], c.end);
    EXPECT_TRUE(run.Has(c.line));
    EXPECT_EQ(run.Status(), c.status);
    EXPECT_EQ(run.report["progress"]["percentText"], "100%");
  }
}

TEST_F(HandOff, ImmediateCompletionEndsInTheSameFrame) {
  UseKetta("fixture_immediate");
  auto immediate = Boot();
  UseKetta("fixture_ok");
  auto deferred = Boot();
  // The deferred preparer needs its three update frames; the immediate one none.
  EXPECT_EQ(deferred.report["frames"].get<int>() - immediate.report["frames"].get<int>(), 3);
}

TEST_F(HandOff, ErrorInsideThePreparerIsCaught) {
  UseKetta("fixture_throws");
  auto run = Boot();
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.report["end"], "handoff-call-failed");
  // The full text continues on the following lines: the inner error, then the call stack.
  EXPECT_TRUE(run.Has(
      "E [HotUpdateBoot] PrepareLoginScene 호출 실패: System.Reflection.TargetInvocationException: Exception has been "
      "thrown by the target of an invocation."));
  EXPECT_TRUE(run.Has(" ---> System.InvalidOperationException: preparer exploded"));
  EXPECT_EQ(run.Status(), "Handoff call failed");
}

// The engine logs an error raised in a component's update and runs on.
TEST_F(HandOff, AnUpdateThatRaisesIsLoggedAndTheBootRunsToItsEnd) {
  UseKetta("fixture_updateraises");
  auto run = Boot();
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.report["end"], "handoff-complete");
  EXPECT_TRUE(run.Has("I [HotUpdateBoot] LoginScene 핸드오프 완료"));
  auto error =
      std::find(run.lines.begin(), run.lines.end(), "E System.InvalidOperationException: preparer update exploded");
  ASSERT_NE(error, run.lines.end());
  ASSERT_NE(error + 1, run.lines.end());
  EXPECT_TRUE((error + 1)->starts_with("   at ")) << *(error + 1);  // the stack follows
}

TEST_F(HandOff, LaterModuleOfTheSameSimpleNameIsUsed) {
  UseKetta("fixture_failmsg");
  fs::copy_file(kLib + std::string("fixture_ok.so"), HotUpdate() / "Ketta.IAP.TovraIap5.dll.bytes",
                fs::copy_options::overwrite_existing);
  auto run = Boot();
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.HasPrefix("I [Fixture] ok PrepareLoginScene"));
  EXPECT_FALSE(run.HasPrefix("I [Fixture] failmsg PrepareLoginScene"));
}

TEST(KettaBoot, BadArgumentsExitWithTwoAndUsage) {
  TempDir dir;
  WriteFile(fs::path(dir.Path()) / "a-file", "not a folder");
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--package", dir.Path()},
      {"--package", dir.Path() + "/missing", "--data", dir.Path()},
      {"--package", dir.Path(), "--data", dir.Path() + "/a-file"},
      {"--package", dir.Path(), "--data", dir.Path(), "--fps", "0"},
      {"--package", dir.Path(), "--data", dir.Path(), "--fps", "30", "--unpaced"},
      {"--package", dir.Path(), "--data", dir.Path(), "--max-seconds", "soon"},
      {"--package", dir.Path(), "--data", dir.Path(), "--pref", "novalue"},
      {"--package", dir.Path(), "--data", dir.Path(), "--bogus"},
      {"--package", dir.Path(), "--data"},
      {"--package", dir.Path(), "--data", dir.Path(), "--deployment", dir.Path()},
  };
  for (const auto& args : cases) {
    auto result = ketta::test::RunProcess(ketta::test::BinPath("ketta-boot"), args);
    EXPECT_EQ(result.exitCode, 2) << testing::PrintToString(args);
    EXPECT_NE(result.err.find("usage: ketta-boot"), std::string::npos);
  }
}

TEST(KettaBoot, HelpPrintsTheUsageToStandardOutputAndExitsWithZero) {
  for (const char* flag : {"--help", "-h"}) {
    auto result = ketta::test::RunProcess(ketta::test::BinPath("ketta-boot"), {"--package", "nowhere", flag});
    EXPECT_EQ(result.exitCode, 0) << flag;
    EXPECT_EQ(result.out.rfind("usage: ketta-boot --package DIR", 0), 0u) << result.out;
    EXPECT_EQ(result.err, "");
  }
}

}  // namespace
