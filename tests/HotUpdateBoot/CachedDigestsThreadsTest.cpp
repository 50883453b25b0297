// Digests worked out ahead on worker threads: each file's read equals the one made on
// the spot and the digest of the whole file, files missing at the start and entries not
// given are left to the walk, files changed since the listing read as they are now, and
// an object dropped before the walk ends stops its workers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "CachedDigests.h"
#include "KettaProcess.h"
#include "Tovra/Md5.h"

namespace fs = std::filesystem;

namespace {

class CachedDigestsTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, std::size_t size, char fill) {
    const fs::path path = fs::path(dir_.Path()) / name;
    std::string text(size, fill);
    for (std::size_t i = 0; i < size; i += 4093) text[i] = static_cast<char>(i / 4093);
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  std::string Missing(const std::string& name) const { return (fs::path(dir_.Path()) / name).string(); }

  ketta::test::TempDir dir_;
};

TEST_F(CachedDigestsTest, ReadsAheadMatchTheReadsOnTheSpot) {
  std::vector<std::optional<CachedDigests::File>> files;
  for (int i = 0; i < 24; ++i) {
    // Modules and data files, empty ones and ones of several pieces of the data reader.
    const std::size_t size = i % 6 == 0 ? 0 : static_cast<std::size_t>(i) * 150001;
    files.push_back(CachedDigests::File{Write("f" + std::to_string(i), size, static_cast<char>('a' + i)), i % 3 == 0});
  }
  files.emplace_back();                                          // an entry left to the walk
  files.push_back(CachedDigests::File{Missing("gone"), false});  // not there at the start
  const auto given = files;
  CachedDigests ahead(files);
  for (std::size_t i = 0; i < 24; ++i) {
    auto read = ahead.Take(i);
    ASSERT_TRUE(read.has_value()) << i;
    auto now = CachedDigests::ReadNow(*given[i]);
    EXPECT_EQ(read->digest, now.digest) << i;
    EXPECT_EQ(read->bytes, now.bytes) << i;
    EXPECT_EQ(read->bytes.has_value(), given[i]->keepBytes) << i;
  }
  EXPECT_EQ(ahead.Take(24), std::nullopt);
  EXPECT_EQ(ahead.Take(25), std::nullopt);
  EXPECT_EQ(ahead.Take(26), std::nullopt);  // past the list
  EXPECT_EQ(CachedDigests::ReadNow({Missing("gone"), false}).digest, std::nullopt);
  EXPECT_FALSE(CachedDigests::ReadNow({Missing("gone"), true}).error.empty());
}

TEST_F(CachedDigestsTest, DigestsAreThoseOfTheFilesBytes) {
  const std::string empty = Write("empty", 0, 'x');
  const std::string abc = Write("abc", 0, 'x');
  std::ofstream(abc, std::ios::binary) << "abc";
  CachedDigests ahead({CachedDigests::File{empty, false}, CachedDigests::File{abc, true}});
  EXPECT_EQ(ahead.Take(0)->digest, "d41d8cd98f00b204e9800998ecf8427e");
  auto read = ahead.Take(1);
  EXPECT_EQ(read->digest, "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(read->bytes, (Bytes{'a', 'b', 'c'}));
}

// The reader takes files in pieces (64 KiB) and hashes each as it arrives: every size
// around a piece's edge gives the digest of the whole file at once, and a module the
// file's bytes, whether read ahead or on the spot.
TEST_F(CachedDigestsTest, PieceByPieceDigestsAreThoseOfTheWholeFile) {
  constexpr std::size_t kPiece = 64 << 10;
  const std::size_t sizes[] = {0, 1, kPiece - 1, kPiece, kPiece + 1, 2 * kPiece, 3 * kPiece + 7, (5 << 20) + 3};
  std::vector<std::optional<CachedDigests::File>> files;
  std::vector<std::string> contents;
  for (const std::size_t size : sizes) {
    for (const bool keepBytes : {false, true}) {
      const std::string name = "s" + std::to_string(size) + (keepBytes ? ".dll.bytes" : ".bin");
      files.push_back(CachedDigests::File{Write(name, size, static_cast<char>('a' + files.size())), keepBytes});
      std::ifstream in(files.back()->path, std::ios::binary);
      contents.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  }
  CachedDigests ahead(files);
  for (std::size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(files[i]->path);
    const Bytes content(contents[i].begin(), contents[i].end());
    const std::string whole = Tovra::Md5::ToHex(Tovra::Md5::ComputeHash(content));
    const std::optional<CachedDigests::Read> readAhead = ahead.Take(i);
    ASSERT_TRUE(readAhead.has_value());
    for (const auto& read : {*readAhead, CachedDigests::ReadNow(*files[i])}) {
      EXPECT_EQ(read.digest, whole);
      EXPECT_EQ(read.error, "");
      EXPECT_EQ(read.bytes, files[i]->keepBytes ? std::optional<Bytes>(content) : std::nullopt);
    }
  }
}

// What the walk sees of a file that changed after it was listed: gone, cut short, grown,
// or replaced by a folder (a read error), for a module and a data file alike.
TEST_F(CachedDigestsTest, FilesChangedAfterTheListingReadAsTheyAreNow) {
  for (const bool keepBytes : {false, true}) {
    SCOPED_TRACE(keepBytes ? "module" : "data file");
    const std::string removed = Write("removed", 1000, 'r');
    const std::string shorter = Write("shorter", 3 << 17, 's');
    const std::string longer = Write("longer", 3 << 17, 'l');
    const std::string folder = Write("folder", 10, 'f');
    fs::remove(removed);
    fs::resize_file(shorter, 70000);
    std::ofstream(longer, std::ios::binary | std::ios::app) << std::string(100000, 'g');
    fs::remove(folder);
    fs::create_directory(folder);
    for (const std::string& path : {shorter, longer}) {
      std::ifstream in(path, std::ios::binary);
      const Bytes now{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      const auto read = CachedDigests::ReadNow({path, keepBytes});
      EXPECT_EQ(read.digest, Tovra::Md5::ToHex(Tovra::Md5::ComputeHash(now))) << path;
      EXPECT_EQ(read.bytes, keepBytes ? std::optional<Bytes>(now) : std::nullopt) << path;
    }
    const auto gone = CachedDigests::ReadNow({removed, keepBytes});
    EXPECT_EQ(gone.digest, std::nullopt);
    EXPECT_EQ(gone.bytes, std::nullopt);
    EXPECT_EQ(gone.error, "No such file or directory");
    const auto notAFile = CachedDigests::ReadNow({folder, keepBytes});
    EXPECT_EQ(notAFile.digest, std::nullopt);
    EXPECT_EQ(notAFile.bytes, std::nullopt);
    EXPECT_EQ(notAFile.error, "Is a directory");
    fs::remove_all(folder);
  }
}

// A module longer than the limit is refused from its size alone, before any of it is read.
TEST_F(CachedDigestsTest, ModuleOverTheLimitIsNotRead) {
  const std::string path = Write("huge.dll.bytes", 0, 'x');
  fs::resize_file(path, kMaxModuleBytes + 1);  // sparse: no disk, no memory
  const auto read = CachedDigests::ReadNow({path, true});
  EXPECT_EQ(read.digest, std::nullopt);
  EXPECT_EQ(read.bytes, std::nullopt);
  EXPECT_EQ(read.error, "The file is too long: more than " + std::to_string(kMaxModuleBytes) + " bytes.");
}

TEST_F(CachedDigestsTest, DroppedBeforeTheWalkEndsStopsItsWorkers) {
  std::vector<std::optional<CachedDigests::File>> files;
  for (int i = 0; i < 16; ++i)
    files.push_back(CachedDigests::File{Write("big" + std::to_string(i), 3 << 20, 'b'), false});
  for (int round = 0; round < 3; ++round) {
    CachedDigests ahead(files);
    if (round > 0) {
      EXPECT_TRUE(ahead.Take(0).has_value());
    }
  }
}

}  // namespace
