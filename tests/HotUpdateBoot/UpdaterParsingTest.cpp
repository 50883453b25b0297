#include <gtest/gtest.h>

#include "HotUpdateUpdater.h"

namespace {

TEST(HotUpdateUpdater, ParseDllRevisionReadsTheThirdField) {
  struct Case {
    std::optional<std::string> text;
    int revision;
  };
  const Case cases[] = {
      {std::nullopt, 0},        {"", 0},           {"120;LIVE", 0},           {"120;LIVE;7", 7},
      {"  120;LIVE; 7 ;x\n", 7}, {"a;b;+12", 12},   {"a;b;-3", -3},            {"a;b;7x", 0},
      {"a;b;2147483647", 2147483647}, {"a;b;2147483648", 0}, {"a;b;-2147483648", -2147483648}, {"a;b;", 0},
      {"a;b;1 2", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(HotUpdateUpdater::ParseDllRevision(c.text), c.revision) << c.text.value_or("<none>");
}

TEST(HotUpdateUpdater, ParseManifestKeepsOrderAndSkipsShortLines) {
  auto entries = HotUpdateUpdater::ParseManifest(std::string(
      "Ketta.dll.bytes;aa\r\n\n   \n onlyname \n data.bin ; bb ; extra;more\nlast;CC"));
  const std::vector<DllEntry> expected = {{"Ketta.dll.bytes", "aa"}, {"data.bin", "bb"}, {"last", "CC"}};
  EXPECT_EQ(entries, expected);
  EXPECT_TRUE(HotUpdateUpdater::ParseManifest(std::nullopt).empty());
  EXPECT_TRUE(HotUpdateUpdater::ParseManifest(std::string("")).empty());
}

TEST(HotUpdateUpdater, Md5HexIsLowerCaseDigestOrder) {
  EXPECT_EQ(HotUpdateUpdater::Md5Hex({}), "d41d8cd98f00b204e9800998ecf8427e");
  const std::string abc = "abc";
  EXPECT_EQ(HotUpdateUpdater::Md5Hex(Bytes(abc.begin(), abc.end())), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(HotUpdateUpdater, NeedsUpdateOnlyForANewerRemote) {
  EXPECT_TRUE(HotUpdateUpdater::NeedsUpdate(3, 2));
  EXPECT_FALSE(HotUpdateUpdater::NeedsUpdate(2, 2));
  EXPECT_FALSE(HotUpdateUpdater::NeedsUpdate(1, 2));
}

}  // namespace
