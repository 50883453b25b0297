// Digests worked out ahead on worker threads: each file's read equals the one made on
// the spot, files missing at the start and entries not given are left to the walk,
// and an object dropped before the walk ends stops its workers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "CachedDigests.h"
#include "KettaProcess.h"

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
