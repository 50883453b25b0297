// Whole-file replacement (temporary file, flush, rename) and digests of data in pieces.
#include "Tovra/AtomicFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ExpectRaises.h"
#include "KettaProcess.h"
#include "Tovra/Md5.h"

namespace {

namespace fs = std::filesystem;
using Tovra::AtomicFile;

// A file that cannot be opened also reads as empty text, so the checks compare with content that
// is not empty.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

const std::uint8_t* BytesOf(const std::string& text) { return reinterpret_cast<const std::uint8_t*>(text.data()); }

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& file : fs::directory_iterator(folder)) names.push_back(file.path().filename().string());
  // A folder is listed in no fixed order, so the names are sorted to make them comparable.
  std::sort(names.begin(), names.end());
  return names;
}

class AtomicFileTest : public ::testing::Test {
 protected:
  fs::path Dir() const { return dir_.Path(); }
  ketta::test::TempDir dir_;
};

TEST_F(AtomicFileTest, CommitReplacesTheFileInOneStep) {
  const auto path = Dir() / "a.bin";
  std::ofstream(path) << "old";
  AtomicFile file(path.string());
  ASSERT_TRUE(file.ok()) << file.error();
  EXPECT_TRUE(file.Write(BytesOf("new "), 4));
  // A null pointer is fine when the length is zero; it adds nothing and does not count as a
  // failure.
  EXPECT_TRUE(file.Write(nullptr, 0));
  EXPECT_TRUE(file.Write(BytesOf("text"), 4));
  EXPECT_EQ(ReadFile(path), "old");  // nothing shows before the commit
  // The second name is the temporary file. It lies in the same folder because a rename replaces a
  // file in one step only within one file system.
  EXPECT_EQ(Names(Dir()).size(), 2u);
  EXPECT_TRUE(file.Commit());
  EXPECT_EQ(ReadFile(path), "new text");
  // The rename used up the temporary name, so only the target is left.
  EXPECT_EQ(Names(Dir()), std::vector<std::string>{"a.bin"});
}

// Close ends the writing ahead of Commit; the path shows nothing until the commit, and a
// file dropped after Close leaves nothing behind.
TEST_F(AtomicFileTest, CloseAheadOfCommitOnlyEndsTheWriting) {
  const auto path = Dir() / "a.bin";
  std::ofstream(path) << "old";
  {
    AtomicFile file(path.string());
    ASSERT_TRUE(file.Write(BytesOf("new"), 3));
    EXPECT_TRUE(file.Close());
    // Closing again before the commit succeeds and changes nothing.
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(ReadFile(path), "old");
    EXPECT_TRUE(file.Commit());
    EXPECT_EQ(ReadFile(path), "new");
    EXPECT_FALSE(file.Close());  // committed: nothing left to close
    // After the commit there is no open descriptor, so Close fails with the system's text for
    // that.
    EXPECT_EQ(file.error(), "Bad file descriptor");
  }
  {
    AtomicFile dropped(path.string());
    ASSERT_TRUE(dropped.Write(BytesOf("lost"), 4));
    EXPECT_TRUE(dropped.Close());
    EXPECT_FALSE(dropped.Write(BytesOf("x"), 1));  // no more writes once closed
    // In the first block a commit right after Close succeeds. Here a refused write came in
    // between, and after a failed write the commit is refused too, so incomplete content cannot
    // replace the old file.
    EXPECT_FALSE(dropped.Commit());
  }
  EXPECT_EQ(ReadFile(path), "new");
  EXPECT_EQ(Names(Dir()), std::vector<std::string>{"a.bin"});
  AtomicFile missingFolder((Dir() / "no" / "file").string());
  // A file that never opened reports failure from Close as well.
  EXPECT_FALSE(missingFolder.Close());
}

// Renaming over a link replaces the link itself. Opening the path for writing would follow the
// link and overwrite the target instead.
TEST_F(AtomicFileTest, LinkAtThePathIsReplacedNotFollowed) {
  const auto target = Dir() / "target.txt";
  std::ofstream(target) << "keep";
  fs::create_symlink(target, Dir() / "link.txt");
  std::string error;
  ASSERT_TRUE(AtomicFile::WriteAll((Dir() / "link.txt").string(), BytesOf("x"), 1, error)) << error;
  EXPECT_FALSE(fs::is_symlink(Dir() / "link.txt"));
  EXPECT_EQ(ReadFile(Dir() / "link.txt"), "x");
  EXPECT_EQ(ReadFile(target), "keep");
}

TEST_F(AtomicFileTest, EmptyFileIsWritten) {
  std::string error;
  ASSERT_TRUE(AtomicFile::WriteAll((Dir() / "empty").string(), nullptr, 0, error)) << error;
  EXPECT_EQ(fs::file_size(Dir() / "empty"), 0u);
}

TEST_F(AtomicFileTest, FileSizeLimitFailsTheWriteAndKeepsTheOldFile) {
  const auto path = Dir() / "a.bin";
  std::ofstream(path) << "old";
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // Only the soft limit is lowered. The hard limit stays as it was, since an ordinary process
  // could not raise it again afterwards. The 8192 bytes written below go past the 4096 allowed.
  rlimit limited{4096, old.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  std::string error;
  const std::string big(8192, 'b');
  // The limit's signal would end this test program unless the writer ignored it.
  const bool written = AtomicFile::WriteAll(path.string(), BytesOf(big), big.size(), error);
  // The limit holds for the whole process, so it is put back before any check can fail and write
  // output of its own.
  setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_FALSE(written);
  EXPECT_EQ(error, "File too large");
  EXPECT_EQ(ReadFile(path), "old");
  EXPECT_EQ(Names(Dir()), std::vector<std::string>{"a.bin"});
}

TEST_F(AtomicFileTest, FailuresLeaveNothingBehind) {
  // The constructor does not raise. It records the error, and the later calls return false.
  AtomicFile missingFolder((Dir() / "no" / "such" / "file").string());
  EXPECT_FALSE(missingFolder.ok());
  EXPECT_EQ(missingFolder.error(), "No such file or directory");
  EXPECT_FALSE(missingFolder.Write(BytesOf("x"), 1));
  EXPECT_FALSE(missingFolder.Commit());

  { AtomicFile abandoned((Dir() / "abandoned").string()); }
  // A folder at the path makes the rename fail; the temporary file goes.
  fs::create_directory(Dir() / "folder");
  std::ofstream(Dir() / "folder" / "inside") << "x";
  std::string error;
  EXPECT_FALSE(AtomicFile::WriteAll((Dir() / "folder").string(), BytesOf("x"), 1, error));
  EXPECT_FALSE(error.empty());
  // Neither the file dropped without a commit nor the one whose rename failed has left a temporary
  // name.
  EXPECT_EQ(Names(Dir()), std::vector<std::string>{"folder"});
}

TEST_F(AtomicFileTest, RemoveLeftoversSweepsOnlyTemporaryFiles) {
  // A leftover is "..tmp-" followed by exactly six characters. "abc123" and "ZZZZZZ" fit, while
  // "short" has five and "toolong1" has eight, so those two files stay.
  for (auto name : {"..tmp-abc123", "..tmp-ZZZZZZ", "..tmp-short", "..tmp-toolong1", "data.bin", ".hidden"})
    std::ofstream(Dir() / name) << "x";
  const int folder = ::open(Dir().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  AtomicFile::RemoveLeftovers(folder);
  ::close(folder);
  EXPECT_EQ(Names(Dir()), (std::vector<std::string>{"..tmp-short", "..tmp-toolong1", ".hidden", "data.bin"}));
  // With no folder to sweep, the call must simply return.
  AtomicFile::RemoveLeftovers(-1);
}

// Named by an open folder, the file goes into that folder even after a link has taken
// the folder's place.
TEST_F(AtomicFileTest, FileInAnOpenFolderIsNotWrittenThroughALinkAtItsPath) {
  fs::create_directories(Dir() / "cache");
  fs::create_directories(Dir() / "elsewhere");
  const int folder = ::open((Dir() / "cache").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  // An open descriptor belongs to the folder, not to its name, so it still leads to the same
  // folder after the rename, now called "moved".
  fs::rename(Dir() / "cache", Dir() / "moved");
  fs::create_directory_symlink(Dir() / "elsewhere", Dir() / "cache");
  std::string error;
  EXPECT_TRUE(AtomicFile::WriteAll(folder, "file.bin", BytesOf("x"), 1, error)) << error;
  ::close(folder);
  EXPECT_EQ(ReadFile(Dir() / "moved" / "file.bin"), "x");
  EXPECT_TRUE(fs::is_empty(Dir() / "elsewhere"));
}

TEST(Md5, DigestInPiecesEqualsTheWholeDigest) {
  const std::string text = "The quick brown fox jumps over the lazy dog";
  Tovra::Md5 md5;
  // The text has 43 bytes, less than one 64-byte MD5 block, so the first 10 have to be kept until
  // the rest arrives.
  md5.Update(BytesOf(text), 10);
  md5.Update(nullptr, 0);
  md5.Update(BytesOf(text) + 10, text.size() - 10);
  const auto digest = md5.Final();
  EXPECT_EQ(digest, Tovra::Md5::ComputeHash(BytesOf(text), text.size()));
  EXPECT_EQ(digest[0], 0x9e);
  EXPECT_EQ(digest[15], 0xd6);
  // Final ends the calculation, and this object takes no more data afterwards.
  EXPECT_RAISES(md5.Update(BytesOf(text), 1), Sys::InvalidOperationException, "MD5 digest could not be computed.");
  EXPECT_EQ(Tovra::Md5::ComputeHash(nullptr, 0)[0], 0xd4);  // d41d8cd9...
}

}  // namespace
