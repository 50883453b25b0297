// The boot under hostile documents and failing disks, end to end: ketta-boot against
// ketta-store with faults, real files, links, a file-size limit, a killed run and a full
// filesystem. After every fault the boot ends in the packed or the verified newer code,
// every file in the cache folder matches its manifest digest, and the next start boots.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <future>
#include <thread>

#include "BootFixture.h"
#include "DeepJson.h"

using namespace boottest;

namespace {

constexpr const char* kBom = "\xEF\xBB\xBF";

// Names in a cache folder left by an interrupted write.
std::vector<std::string> TemporaryFiles(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& file : fs::directory_iterator(folder, ec))
    if (file.path().filename().string().rfind("..tmp-", 0) == 0) names.push_back(file.path().filename().string());
  return names;
}

// Every entry below `folder` (links not followed): a file's size and digest, a link's target.
std::map<std::string, std::string> Tree(const fs::path& folder) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).string();
    if (entry.is_symlink()) tree[name] = "-> " + fs::read_symlink(entry.path()).string();
    else if (entry.is_regular_file()) tree[name] = std::to_string(entry.file_size()) + " " + Md5Of(entry.path());
    else tree[name] = "folder";
  }
  return tree;
}

// Waits until a temporary file shows in `folder`; answers its name, empty after 20 s.
std::string AwaitTemporaryFile(const fs::path& folder) {
  for (int tries = 0; tries < 1000; ++tries) {
    if (auto names = TemporaryFiles(folder); !names.empty()) return names.front();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return "";
}

// A tmpfs of `bytes` mounted at `path` for the life of the object (root only).
class SmallFilesystem {
 public:
  SmallFilesystem(const fs::path& path, std::size_t bytes) : path_(path) {
    if (geteuid() != 0) {
      problem_ = "mounting a small filesystem needs root";
      return;
    }
    fs::create_directories(path);
    const std::string options = "size=" + std::to_string(bytes);
    if (mount("tmpfs", path.c_str(), "tmpfs", 0, options.c_str()) != 0)
      problem_ = std::string("tmpfs could not be mounted: ") + std::strerror(errno);
    else mounted_ = true;
  }
  ~SmallFilesystem() {
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
  }
  const std::string& problem() const { return problem_; }

  // Fills what room is left with one file.
  void Fill(const std::string& name) const {
    std::ofstream out(path_ / name, std::ios::binary);
    const std::string block(4096, 'f');
    while (out.write(block.data(), block.size())) {
    }
  }

 private:
  fs::path path_;
  bool mounted_ = false;
  std::string problem_;
};

// The sanitizers reserve far more address space than any limit a test could set.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define KETTA_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KETTA_SANITIZED 1
#endif
#ifdef KETTA_SANITIZED
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// The longest code module the boot holds in memory.
constexpr std::uintmax_t kModuleLimit = std::uintmax_t{256} << 20;

class BootFaults : public BootEndToEnd {
 protected:
  fs::path Cache() const { return Data() / "hotupdate" / "2"; }
};

// Numbers too large for their fields, and nesting far beyond the mapper's limit.
TEST_F(BootFaults, UnreadableDocumentsFallBackWithTheUnreadableWarning) {
  const std::string kTooDeep = "JSON document is nested deeper than 256 levels.";
  struct Case {
    std::string name;
    std::string bootConfig;    // empty: the usual one, pointing at the store
    std::string buildCodeDoc;  // served as buildcode.json when not empty
    std::string warning;
  };
  const std::vector<Case> cases = {
      {"config exponent", R"({"buildCode":1e400})", "", "W [Updater] bootconfig 파싱 실패: "},
      {"config integer", R"({"buildCode":120,"embeddedDllRevision":99999999999999999999})", "",
       "W [Updater] bootconfig 파싱 실패: "},
      {"document exponent", "", R"({"entries":[{"buildCode":120,"dllRevision":1e400}]})",
       "W [BuildCodeJson] Parse 실패: "},
      {"document integer", "", R"({"entries":[{"buildCode":120,"dataVersion":99999999999999999999,"dllRevision":2}]})",
       "W [BuildCodeJson] Parse 실패: "},
      {"config nested", ketta::test::deep_json::Nested(100000), "", "W [Updater] bootconfig 파싱 실패: " + kTooDeep},
      {"document nested", "", ketta::test::deep_json::Nested(100000), "W [BuildCodeJson] Parse 실패: " + kTooDeep},
      {"document chain", "", ketta::test::deep_json::Chain(30000), "W [BuildCodeJson] Parse 실패: " + kTooDeep},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.buildCodeDoc.empty()) WriteFile(StoreRoot() / "buildcode.json", c.buildCodeDoc);
    StoreServer store(StoreRoot().string());
    PointAt(store);
    if (!c.bootConfig.empty()) WriteFile(HotUpdate() / "bootconfig.json", c.bootConfig);
    auto run = Boot();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.report["end"], "handoff-complete");
    EXPECT_TRUE(run.HasPrefix(c.warning));
    EXPECT_EQ(run.Modules(), PackedModules());
  }
}

TEST_F(BootFaults, DocumentsBeginningWithAByteOrderMarkAreRead) {
  for (const std::string name : {"buildcode.json", "hotupdate_120_/2/manifest.txt"})
    WriteFile(StoreRoot() / name, kBom + ReadFile(StoreRoot() / name));
  StoreServer store(StoreRoot().string());
  PointAt(store);
  WriteFile(HotUpdate() / "bootconfig.json", kBom + ReadFile(HotUpdate() / "bootconfig.json"));
  auto run = Boot();
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.State("ApkBuildCode"), 120);
  EXPECT_EQ(run.State("LastDataVersion"), 7);
  EXPECT_EQ(run.Modules(), Revision2Modules());
}

TEST_F(BootFaults, EmptyFileOfARevisionIsCachedAndReused) {
  WriteFile(Revision(120, 2) / "empty.bin", "");
  WriteManifest(Revision(120, 2),
                {"empty.bin", "KettaBattleLib.dll.bytes", "Ketta.dll.bytes", "Ketta.IAP.TovraIap5.dll.bytes"});
  StoreServer store(StoreRoot().string());
  PointAt(store);
  auto first = Boot();
  EXPECT_EQ(first.exitCode, 0);
  EXPECT_EQ(first.Modules(), Revision2Modules());
  EXPECT_EQ(first.report["state"]["CachedBundles"]["empty.bin"], (Cache() / "empty.bin").string());
  EXPECT_EQ(fs::file_size(Cache() / "empty.bin"), 0u);
  auto second = Boot();
  EXPECT_EQ(second.exitCode, 0);
  EXPECT_EQ(store.RequestLog().size(), 6u + 2u);  // the second start fetched nothing but the documents
}

// A name listed twice is read at each of its turns: once its first entry has replaced a
// stale cached copy, the second finds the fresh file and fetches nothing.
TEST_F(BootFaults, NameListedTwiceIsReadAgainAfterItsFirstDownload) {
  WriteFile(Revision(120, 2) / "twice.bin", "fresh");
  WriteManifest(Revision(120, 2), {"twice.bin", "KettaBattleLib.dll.bytes", "Ketta.dll.bytes",
                                   "Ketta.IAP.TovraIap5.dll.bytes", "twice.bin"});
  StoreServer store(StoreRoot().string());
  PointAt(store);
  ASSERT_EQ(Boot().exitCode, 0);
  EXPECT_EQ(store.RequestLog().size(), 2u + 4u);
  WriteFile(Cache() / "twice.bin", "stale");
  auto run = Boot();
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.Modules(), Revision2Modules());
  EXPECT_EQ(ReadFile(Cache() / "twice.bin"), "fresh");
  EXPECT_EQ(store.RequestLog().size(), 2u + 4u + 2u + 1u);  // the documents and the first entry's download
}

TEST_F(BootFaults, LinkAtACachePathIsReplacedNotFollowed) {
  const fs::path outside = fs::path(dir_.Path()) / "outside";
  WriteFile(outside / "victim.bin", "must stay");
  fs::create_directories(Cache());
  fs::create_symlink(outside / "victim.bin", Cache() / "data_table.bin");
  fs::create_symlink(outside / "created.bin", Cache() / "Ketta.dll.bytes");  // dangling: would create a file
  StoreServer store(StoreRoot().string());
  PointAt(store);
  auto run = Boot();
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.Modules(), Revision2Modules());
  EXPECT_EQ(ReadFile(outside / "victim.bin"), "must stay");
  EXPECT_FALSE(fs::exists(outside / "created.bin"));
  EXPECT_FALSE(fs::is_symlink(Cache() / "data_table.bin"));
  EXPECT_TRUE(CacheFilesNotInManifest(2).empty());
}

// A link standing for either cache folder is refused like a folder that cannot be
// written: the start falls back, and nothing where the link points is written or swept.
TEST_F(BootFaults, LinkedCacheFolderIsRefusedAndNothingOutsideChanges) {
  struct Case {
    std::string name;
    fs::path link;    // below the data folder
    fs::path target;  // what it points at: a folder holding a revision folder "2" or like one
  };
  const fs::path outside = fs::path(dir_.Path()) / "outside";
  const std::vector<Case> cases = {
      {"cache root", Data() / "hotupdate", outside},
      {"revision folder", Data() / "hotupdate" / "2", outside / "2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Data());
    fs::remove_all(outside);
    WriteFile(outside / "2" / "data_table.bin", "stale");
    WriteFile(outside / "2" / "..tmp-abc123", "another program's file");
    WriteFile(outside / "..tmp-abc123", "another program's file");
    fs::create_directories(c.link.parent_path());
    fs::create_directory_symlink(c.target, c.link);
    const auto before = Tree(outside);
    StoreServer store(StoreRoot().string());
    PointAt(store);
    auto run = Boot();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Has("W [Updater] cache write 실패: " + (Cache() / "KettaBattleLib.dll.bytes").string() +
                        " Not a directory"));
    EXPECT_TRUE(run.Has("W [Updater] 번들 캐시 파일 없음(write 실패?) → embedded: data_table.bin"));
    EXPECT_EQ(run.Modules(), PackedModules());
    EXPECT_EQ(Tree(outside), before);
    EXPECT_TRUE(fs::is_symlink(c.link));
  }
}

// Two starts on one data folder: the second start's sweep passes over the revision folder
// the first is writing into, and leaves the first one's temporary file alone; once the
// first has ended, the next start sweeps what it left.
TEST_F(BootFaults, SecondStartLeavesTheTemporaryFileOfALiveStart) {
  const auto rev = Revision(120, 2);
  WriteFile(rev / "big.bin", std::string(1024 * 1024, 'b'));
  WriteManifest(rev, {"big.bin", "KettaBattleLib.dll.bytes", "Ketta.dll.bytes", "Ketta.IAP.TovraIap5.dll.bytes"});
  std::optional<StoreServer> stalling(std::in_place, StoreRoot().string(),
                                      std::vector<std::string>{"/hotupdate_120_/2/big.bin=stall-body"});
  PointAt(*stalling);
  auto first = std::async(std::launch::async, [this] { return Boot(); });
  const std::string inFlight = AwaitTemporaryFile(Cache());
  ASSERT_FALSE(inFlight.empty()) << "the first start never began writing";

  StoreServer store(StoreRoot().string());
  PointAt(store);
  auto second = Boot();
  EXPECT_EQ(second.exitCode, 0);
  EXPECT_EQ(second.Modules(), Revision2Modules());
  EXPECT_FALSE(second.HasPrefix("W [Updater] cache write 실패: "));
  EXPECT_TRUE(fs::exists(Cache() / inFlight)) << "the second start removed the first start's file";

  stalling.reset();  // the first start's download now fails
  auto ended = first.get();
  EXPECT_EQ(ended.exitCode, 0);
  EXPECT_EQ(ended.Modules(), PackedModules());
  EXPECT_TRUE(CacheFilesNotInManifest(2).empty()) << testing::PrintToString(CacheFilesNotInManifest(2));
}

// A start killed while streaming a data file leaves its temporary file; the next update
// sweeps it even when the remote document has moved on to another revision.
TEST_F(BootFaults, LeftoverOfAKilledStartIsSweptWhenAnotherRevisionIsFetched) {
  const auto rev = Revision(120, 2);
  WriteFile(rev / "big.bin", std::string(1024 * 1024, 'b'));
  WriteManifest(rev, {"big.bin", "KettaBattleLib.dll.bytes", "Ketta.dll.bytes", "Ketta.IAP.TovraIap5.dll.bytes"});
  {
    StoreServer stalling(StoreRoot().string(), {"/hotupdate_120_/2/big.bin=stall-body"});
    PointAt(stalling);
    EXPECT_TRUE(Boot({}, {}, std::chrono::seconds(5)).timedOut);
  }
  ASSERT_EQ(TemporaryFiles(Cache()).size(), 1u);

  fs::copy(Revision(120, 2), Revision(120, 3));
  WriteFile(StoreRoot() / "buildcode3.json",
            R"({"entries":[{"buildCode":120,"releaseStep":"LIVE","dataVersion":7,"dllRevision":3}]})");
  StoreServer store(StoreRoot().string());
  PointAt(store, "buildcode3.json");
  auto next = Boot();
  EXPECT_EQ(next.exitCode, 0);
  EXPECT_EQ(next.State("CurDllRevision"), 3);
  EXPECT_EQ(next.Modules(), Revision2Modules());
  EXPECT_TRUE(TemporaryFiles(Cache()).empty());
  EXPECT_TRUE(TemporaryFiles(Data() / "hotupdate" / "3").empty());
}

TEST_F(BootFaults, FileSizeLimitIsAWriteErrorNotAKilledProcess) {
  // Modules (packed or remote) fit under the limit; the data file does not.
  const auto rev = Revision(120, 2);
  std::uintmax_t largest = 0;
  for (const std::string name : {"KettaBattleLib.dll.bytes", "Ketta.dll.bytes", "Ketta.IAP.TovraIap5.dll.bytes"})
    largest = std::max({largest, fs::file_size(rev / name), fs::file_size(HotUpdate() / name)});
  const std::uintmax_t limit = largest + 64 * 1024;
  WriteFile(rev / "big.bin", std::string(2 * limit, 'b'));
  WriteManifest(rev, {"KettaBattleLib.dll.bytes", "Ketta.dll.bytes", "Ketta.IAP.TovraIap5.dll.bytes", "big.bin"});
  StoreServer store(StoreRoot().string());
  PointAt(store);
  auto run = Boot({}, {"/usr/bin/prlimit", "--fsize=" + std::to_string(limit), "--"});
  EXPECT_EQ(run.exitCode, 0) << "a file-size signal must not end the boot";
  EXPECT_TRUE(run.Has("W [Updater] cache write 실패: " + (Cache() / "big.bin").string() + " File too large"));
  EXPECT_TRUE(run.Has("W [Updater] 번들 캐시 파일 없음(write 실패?) → embedded: big.bin"));
  EXPECT_EQ(run.Modules(), PackedModules());
  EXPECT_FALSE(fs::exists(Cache() / "big.bin"));
  EXPECT_TRUE(TemporaryFiles(Cache()).empty());
  EXPECT_TRUE(CacheFilesNotInManifest(2).empty());

  auto next = Boot();
  EXPECT_EQ(next.exitCode, 0);
  EXPECT_EQ(next.Modules(), Revision2Modules());
}

TEST_F(BootFaults, RunKilledMidDownloadLeavesNoCutShortFile) {
  // A data file streams to a temporary file as it arrives; a code module is held in memory.
  const auto rev = Revision(120, 2);
  WriteFile(rev / "big.bin", std::string(1024 * 1024, 'b'));
  WriteManifest(rev, {"big.bin", "KettaBattleLib.dll.bytes", "Ketta.dll.bytes", "Ketta.IAP.TovraIap5.dll.bytes"});
  struct Case {
    std::string stalled;
    std::size_t leftOver;  // bytes of the temporary file the killed run leaves
  };
  for (const auto& c : {Case{"big.bin", 512 * 1024}, Case{"Ketta.dll.bytes", 0}}) {
    SCOPED_TRACE(c.stalled);
    fs::remove_all(Data());
    {
      StoreServer stalling(StoreRoot().string(), {"/hotupdate_120_/2/" + c.stalled + "=stall-body"});
      PointAt(stalling);
      auto killed = Boot({}, {}, std::chrono::seconds(5));
      EXPECT_TRUE(killed.timedOut);
    }
    EXPECT_FALSE(fs::exists(Cache() / c.stalled));
    const auto temporaries = TemporaryFiles(Cache());
    if (c.leftOver > 0) {
      ASSERT_EQ(temporaries.size(), 1u);
      EXPECT_EQ(fs::file_size(Cache() / temporaries[0]), c.leftOver);
    } else {
      EXPECT_TRUE(temporaries.empty());
    }

    StoreServer store(StoreRoot().string());
    PointAt(store);
    auto next = Boot();
    EXPECT_EQ(next.exitCode, 0);
    EXPECT_EQ(next.Modules(), Revision2Modules());
    EXPECT_TRUE(CacheFilesNotInManifest(2).empty()) << testing::PrintToString(CacheFilesNotInManifest(2));
  }
}

// What a file takes on a tmpfs: whole pages.
std::size_t Pages(const fs::path& file) {
  constexpr std::size_t kPage = 4096;
  return (fs::file_size(file) + kPage - 1) / kPage * kPage;
}

TEST_F(BootFaults, FullDiskEndsInVerifiedCodeAndLeavesOnlyWholeFiles) {
  // Room for every file of the revision but Ketta.dll.bytes, the largest module; sized
  // from the built modules, whose size depends on the build type.
  const auto rev = Revision(120, 2);
  const std::size_t ketta = Pages(rev / "Ketta.dll.bytes");
  const std::size_t laterFiles = Pages(rev / "Ketta.IAP.TovraIap5.dll.bytes") + Pages(rev / "data_table.bin");
  const std::size_t slack = 4 * 4096;  // the preferences, written beside the cache
  ASSERT_GT(ketta, laterFiles + slack) << "Ketta.dll.bytes must not fit in the room left for the files after it";
  SmallFilesystem disk(Data(), Pages(rev / "KettaBattleLib.dll.bytes") + laterFiles + slack);
  if (!disk.problem().empty()) GTEST_SKIP() << disk.problem();
  // Not every module fits (those that do not run from memory); the small data file does.
  WriteManifest(Revision(120, 2),
                {"KettaBattleLib.dll.bytes", "Ketta.dll.bytes", "Ketta.IAP.TovraIap5.dll.bytes", "data_table.bin"});
  StoreServer store(StoreRoot().string());
  PointAt(store);
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    auto run = Boot();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Modules(), Revision2Modules());
    EXPECT_TRUE(run.HasPrefix("W [Updater] cache write 실패: " + (Cache() / "Ketta.dll.bytes").string() +
                              " No space left on device"));
    EXPECT_EQ(run.report["state"]["CachedBundles"].size(), 1u);
    EXPECT_TRUE(CacheFilesNotInManifest(2).empty()) << testing::PrintToString(CacheFilesNotInManifest(2));
    EXPECT_TRUE(TemporaryFiles(Cache()).empty());
  }
}

TEST_F(BootFaults, DataFolderWithoutRoomStillBoots) {
  SmallFilesystem disk(Data(), 1024 * 1024);
  if (!disk.problem().empty()) GTEST_SKIP() << disk.problem();
  disk.Fill("filler.bin");
  StoreServer store(StoreRoot().string());
  PointAt(store);
  auto run = Boot();
  EXPECT_EQ(run.exitCode, 0) << "a full disk is no bad argument";
  EXPECT_TRUE(run.Has("W [Updater] 번들 캐시 파일 없음(write 실패?) → embedded: data_table.bin"));
  EXPECT_EQ(run.Modules(), PackedModules());
  EXPECT_TRUE(CacheFilesNotInManifest(2).empty());
  EXPECT_TRUE(TemporaryFiles(Cache()).empty());
}

// A sender that never ends its body costs the request and nothing more: the boot falls
// back as from any failed request, in its usual time.
TEST_F(BootFaults, EndlessBodiesFailTheirRequestAtTheirLimit) {
  struct Case {
    std::string path;  // served without end
    std::vector<std::string> warnings;
  };
  const std::vector<Case> cases = {
      {"/buildcode.json", {"W [Updater] GET 실패 {url}: Body larger than 4194304 bytes"}},
      {"/hotupdate_120_/2/manifest.txt",
       {"W [Updater] GET 실패 {url}: Body larger than 4194304 bytes", "W [Updater] manifest 비어있음 → embedded"}},
      {"/hotupdate_120_/2/Ketta.dll.bytes",
       {"W [Updater] GET 실패 {url}: Body larger than " + std::to_string(kModuleLimit) + " bytes",
        "W [Updater] hash 불일치/다운실패: Ketta.dll.bytes → embedded"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    fs::remove_all(Data());
    StoreServer endless(StoreRoot().string(), {c.path + "=endless"});
    PointAt(endless);
    auto run = Boot({"--max-seconds", "30"}, {}, std::chrono::seconds(60));
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.report["end"], "handoff-complete");
    EXPECT_EQ(run.Modules(), PackedModules());
    const std::string url = endless.BaseUrl() + c.path.substr(1);
    for (auto warning : c.warnings) {
      if (auto at = warning.find("{url}"); at != std::string::npos) warning.replace(at, 5, url);
      EXPECT_TRUE(run.Has(warning)) << warning << "\n" << testing::PrintToString(run.lines);
    }
    EXPECT_TRUE(CacheFilesNotInManifest(2).empty());
  }
}

// A damaged cache may hold a module file far too large for memory. It is a read failure
// like any other: the module is downloaded anew, at this start and never again.
TEST_F(BootFaults, CachedModuleTooLargeToReadIsDownloadedAnew) {
  StoreServer store(StoreRoot().string());
  PointAt(store);
  ASSERT_EQ(Boot().exitCode, 0);
  const fs::path module = Cache() / "Ketta.dll.bytes";
  const std::string good = ReadFile(module);
  // Under an address space of the module limit, a file just under the limit cannot be
  // held: its allocation fails. Without the limit (the sanitizers cannot run under one)
  // only the file over the limit is tried, which is never read at all.
  std::vector<std::string> limited = {"/usr/bin/prlimit", "--as=" + std::to_string(kModuleLimit), "--"};
  if (kSanitized) limited.clear();
  else ASSERT_EQ(Boot({}, limited).exitCode, 0) << "a warm start must fit the address space the test sets";
  struct Case {
    std::uintmax_t size;
    std::string error;
  };
  std::vector<Case> cases = {
      {std::uintmax_t{3} << 30, "The file is too long: more than " + std::to_string(kModuleLimit) + " bytes."}};
  if (!kSanitized) cases.push_back({kModuleLimit - 1, "Insufficient memory to continue the execution of the program."});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    const std::size_t before = store.RequestLog().size();
    fs::resize_file(module, c.size);  // sparse: no disk is spent
    auto run = Boot({}, limited);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Has("W [Updater] cache read 실패: " + module.string() + " " + c.error))
        << testing::PrintToString(run.lines);
    EXPECT_EQ(run.Modules(), Revision2Modules());
    EXPECT_EQ(ReadFile(module), good);
    EXPECT_EQ(store.RequestLog().size(), before + 2u + 1u);  // the documents and the module

    auto next = Boot({}, limited);
    EXPECT_EQ(next.exitCode, 0);
    EXPECT_FALSE(next.HasPrefix("W [Updater] cache read 실패"));
    EXPECT_EQ(store.RequestLog().size(), before + 2u + 1u + 2u);
  }
}

TEST_F(BootFaults, MissingDataFolderIsCreated) {
  fs::remove_all(Data());
  const fs::path nested = Data() / "user" / "files";
  auto run = Boot({"--data", nested.string()});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(fs::is_directory(nested));
}

}  // namespace
