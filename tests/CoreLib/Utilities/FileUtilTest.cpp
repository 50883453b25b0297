// Copying and clearing directory trees on real files, links included.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ExpectRaises.h"
#include "FileUtil.h"
#include "KettaProcess.h"
#include "Sys/Exception.h"

namespace {

namespace fs = std::filesystem;
using BraskCoreLib::FileUtil;

void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every entry under `root` as "relative path" (folders with a trailing '/', links with " -> target").
std::vector<std::string> Tree(const fs::path& root) {
  std::vector<std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    std::string name = entry.path().lexically_relative(root).string();
    if (entry.is_symlink()) {
      name += " -> " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_directory()) {
      name += "/";
    }
    entries.push_back(name);
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

class FileUtilTest : public ::testing::Test {
 protected:
  ketta::test::TempDir temp;
  fs::path root = temp.Path();
};

TEST_F(FileUtilTest, MissingSourceMakesAnEmptyDestination) {
  FileUtil::CopyDirectory((root / "missing").string(), (root / "out/deep").string());
  EXPECT_TRUE(fs::is_directory(root / "out/deep"));
  EXPECT_TRUE(fs::is_empty(root / "out/deep"));
}

TEST_F(FileUtilTest, CopiesTheTreeBelowTheSourceOverwritingFiles) {
  Write(root / "a/x/a/y.txt", "y");
  Write(root / "a/top.txt", "new");
  fs::create_directories(root / "a/empty");
  Write(root / "dest/top.txt", "old");
  FileUtil::CopyDirectory((root / "a").string(), (root / "dest").string());
  EXPECT_EQ(Tree(root / "dest"), (std::vector<std::string>{"empty/", "top.txt", "x/", "x/a/", "x/a/y.txt"}));
  EXPECT_EQ(Read(root / "dest/x/a/y.txt"), "y");
  EXPECT_EQ(Read(root / "dest/top.txt"), "new");
}

TEST_F(FileUtilTest, BackslashesCountAsSlashes) {
  Write(root / "src/sub/f.txt", "f");
  const std::string source = root.string() + "\\src\\", destination = root.string() + "\\dst";
  FileUtil::CopyDirectory(source, destination);
  EXPECT_EQ(Tree(root / "dst"), (std::vector<std::string>{"sub/", "sub/f.txt"}));
}

TEST_F(FileUtilTest, ADestinationInsideTheSourceIsCopiedIntoOnce) {
  Write(root / "src/a.txt", "a");
  Write(root / "src/sub/b.txt", "b");
  FileUtil::CopyDirectory((root / "src").string(), (root / "src/out").string());
  EXPECT_EQ(Tree(root / "src"),
            (std::vector<std::string>{"a.txt", "out/", "out/a.txt", "out/sub/", "out/sub/b.txt", "sub/", "sub/b.txt"}));
}

TEST_F(FileUtilTest, LinksAreCopiedAndRemovedAsLinks) {
  Write(root / "outside/keep.txt", "keep");
  Write(root / "src/real.txt", "r");
  fs::create_directory_symlink(root / "outside", root / "src/folderLink");
  fs::create_symlink("real.txt", root / "src/fileLink");
  FileUtil::CopyDirectory((root / "src").string(), (root / "dst").string());
  EXPECT_EQ(Tree(root / "dst"), (std::vector<std::string>{"fileLink -> real.txt",
                                                          "folderLink -> " + (root / "outside").string(), "real.txt"}));
  FileUtil::ClearDirectory((root / "dst").string(), true);
  FileUtil::ClearDirectory((root / "src").string(), false);
  EXPECT_FALSE(fs::exists(root / "dst"));
  EXPECT_TRUE(fs::is_empty(root / "src"));
  EXPECT_EQ(Read(root / "outside/keep.txt"), "keep");
}

TEST_F(FileUtilTest, ClearKeepsOrRemovesTheFolder) {
  Write(root / "c/f.txt", "f");
  Write(root / "c/d/e/g.txt", "g");
  FileUtil::ClearDirectory((root / "c").string(), false);
  EXPECT_TRUE(fs::is_directory(root / "c"));
  EXPECT_TRUE(fs::is_empty(root / "c"));
  FileUtil::ClearDirectory((root / "c").string(), true);
  EXPECT_FALSE(fs::exists(root / "c"));
  FileUtil::ClearDirectory(std::nullopt, true);
  FileUtil::ClearDirectory((root / "missing").string(), true);
}

TEST_F(FileUtilTest, FileSystemFailuresRaiseIOException) {
  Write(root / "src/f.txt", "f");
  Write(root / "blocked", "a file where a folder must go");
  EXPECT_THROW(FileUtil::CopyDirectory((root / "src").string(), (root / "blocked/dst").string()), Sys::IOException);
}

// Looping links inside the tree are copied and removed as the links they are.
TEST_F(FileUtilTest, LoopingLinksAreCopiedAndRemovedAsLinks) {
  Write(root / "src/f.txt", "f");
  fs::create_symlink("loop", root / "src/loop");
  fs::create_directories(root / "src/sub");
  fs::create_symlink("y", root / "src/sub/x");
  fs::create_symlink("x", root / "src/sub/y");
  FileUtil::CopyDirectory((root / "src").string(), (root / "dst").string());
  EXPECT_EQ(Tree(root / "dst"),
            (std::vector<std::string>{"f.txt", "loop -> loop", "sub/", "sub/x -> y", "sub/y -> x"}));
  FileUtil::ClearDirectory((root / "dst").string(), true);
  FileUtil::ClearDirectory((root / "src").string(), false);
  EXPECT_FALSE(fs::exists(fs::symlink_status(root / "dst")));
  EXPECT_TRUE(fs::is_empty(root / "src"));
}

// Names up to the file system's limit copy like any other, over what was there.
TEST_F(FileUtilTest, NamesUpToTheLimitAreCopied) {
  for (std::size_t length : {249u, 250u, 254u, 255u}) {
    const std::string name(length, 'n');
    Write(root / "src" / name, "new " + std::to_string(length));
    Write(root / "dst" / name, "old");
  }
  FileUtil::CopyDirectory((root / "src").string(), (root / "dst").string());
  for (std::size_t length : {249u, 250u, 254u, 255u})
    EXPECT_EQ(Read(root / "dst" / std::string(length, 'n')), "new " + std::to_string(length)) << length;
  EXPECT_EQ(Tree(root / "dst").size(), 4u);  // no temporary file left behind
}

TEST_F(FileUtilTest, OverLongPathsRaiseIOException) {
  const std::string longName(256, 'n');
  const std::string deep = root.string() + "/" + std::string(5000, 'd');
  for (const std::string& path : {(root / longName).string(), deep}) {
    SCOPED_TRACE(path.size());
    EXPECT_THROW(FileUtil::CopyDirectory(path, (root / "dst").string()), Sys::IOException);
    EXPECT_THROW(FileUtil::CopyDirectory((root / "src").string(), path), Sys::IOException);
    EXPECT_THROW(FileUtil::ClearDirectory(path, true), Sys::IOException);
  }
}

// Links already in the destination are replaced, never written through.
TEST_F(FileUtilTest, LinksInTheDestinationAreReplacedNotFollowed) {
  Write(root / "outside/f.txt", "outside");
  fs::create_directories(root / "outside/sub");
  Write(root / "src/f.txt", "f");
  Write(root / "src/sub/g.txt", "g");
  fs::create_directories(root / "dst");
  fs::create_symlink(root / "outside/f.txt", root / "dst/f.txt");
  fs::create_directory_symlink(root / "outside/sub", root / "dst/sub");
  FileUtil::CopyDirectory((root / "src").string(), (root / "dst").string());
  EXPECT_EQ(Tree(root / "dst"), (std::vector<std::string>{"f.txt", "sub/", "sub/g.txt"}));
  EXPECT_EQ(Read(root / "dst/f.txt"), "f");
  EXPECT_EQ(Read(root / "outside/f.txt"), "outside");
  EXPECT_TRUE(fs::is_empty(root / "outside/sub"));
}

TEST_F(FileUtilTest, CopiesKeepTheSourcesPermissions) {
  Write(root / "src/run.sh", "#!/bin/sh\n");
  fs::permissions(root / "src/run.sh", fs::perms::owner_all | fs::perms::group_read | fs::perms::others_exec);
  Write(root / "dst/run.sh", "old");
  fs::permissions(root / "dst/run.sh", fs::perms::owner_read | fs::perms::owner_write);
  FileUtil::CopyDirectory((root / "src").string(), (root / "dst").string());
  EXPECT_EQ(fs::status(root / "dst/run.sh").permissions(),
            fs::perms::owner_all | fs::perms::group_read | fs::perms::others_exec);
}

// Only regular files are copied as files: a named pipe raises instead of stalling the copy.
TEST_F(FileUtilTest, ANamedPipeInTheTreeRaisesIOException) {
  fs::create_directories(root / "src");
  ASSERT_EQ(::mkfifo((root / "src/pipe").c_str(), 0600), 0);
  EXPECT_RAISES(FileUtil::CopyDirectory((root / "src").string(), (root / "dst").string()), Sys::IOException,
                "Could not read " + (root / "src/pipe").string() + ": Invalid argument");
  EXPECT_TRUE(fs::is_empty(root / "dst"));  // no temporary file left behind
}

}  // namespace
