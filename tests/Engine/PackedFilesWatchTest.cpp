// The packed-file index's change watch, in a process of its own so its first Initialize
// is the process's first: a process that reads the packaged folder once holds no watch
// (closing one makes the process's end wait on the kernel), and the index made without
// one is walked again at the next call, so no change goes unseen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "KettaProcess.h"
#include "Tovra/Application.h"
#include "Tovra/PackedFiles.h"

namespace {

namespace fs = std::filesystem;
using Tovra::PackedFiles;
using Paths = std::vector<std::string>;

// The inotify instances the process holds.
int Watches() {
  int count = 0;
  for (const auto& fd : fs::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    if (fs::read_symlink(fd.path(), ec).string() == "anon_inode:inotify") ++count;
  }
  return count;
}

TEST(PackedFilesWatchTest, FirstReadHoldsNoWatchAndEveryLaterReadSeesEveryChange) {
  ketta::test::TempDir dir;
  const fs::path root = dir.Path();
  Tovra::Application::Configure(root.string(), (root / "data").string(), "1.0");
  auto write = [&](const std::string& rel) {
    fs::create_directories((root / rel).parent_path());
    std::ofstream(root / rel) << "x";
  };
  auto listed = [](const std::string& folder) {
    PackedFiles::Initialize();
    return PackedFiles::GetFiles(folder, "*");
  };
  const int before = Watches();
  write("HotUpdate/_bundles/a.bytes");
  EXPECT_EQ(listed("HotUpdate/_bundles"), Paths{"HotUpdate/_bundles/a.bytes"});
  EXPECT_EQ(Watches(), before);

  // Made without a watch: the next call walks again, and from then on watches.
  write("HotUpdate/_bundles/b.bytes");
  EXPECT_EQ(listed("HotUpdate/_bundles"), (Paths{"HotUpdate/_bundles/a.bytes", "HotUpdate/_bundles/b.bytes"}));
  EXPECT_EQ(Watches(), before + 1);
  write("HotUpdate/_bundles/sub/c.bytes");
  EXPECT_EQ(listed("HotUpdate/_bundles/sub"), Paths{"HotUpdate/_bundles/sub/c.bytes"});
  EXPECT_EQ(listed("HotUpdate/_bundles/sub"), Paths{"HotUpdate/_bundles/sub/c.bytes"});  // nothing changed
  fs::remove(root / "HotUpdate/_bundles/a.bytes");
  EXPECT_EQ(listed("HotUpdate/_bundles"), Paths{"HotUpdate/_bundles/b.bytes"});
  write("HotUpdate/_bundles/sub/d.bytes");
  EXPECT_EQ(listed("HotUpdate/_bundles/sub"),
            (Paths{"HotUpdate/_bundles/sub/c.bytes", "HotUpdate/_bundles/sub/d.bytes"}));
  EXPECT_EQ(Watches(), before + 1);  // one instance serves every call
}

}  // namespace
