#include <gtest/gtest.h>

#include "HotUpdateUpdater.h"
#include "HotUpdateUpdaterRuntime.h"
#include "Tovra/Debug.h"

namespace {

TEST(HotUpdateUpdater, ParseDllRevisionReadsTheThirdField) {
  struct Case {
    std::optional<std::string> text;
    int revision;
  };
  const Case cases[] = {
      {std::nullopt, 0},
      {"", 0},
      {"120;LIVE", 0},
      {"120;LIVE;7", 7},
      {"  120;LIVE; 7 ;x\n", 7},
      {"a;b;+12", 12},
      {"a;b;-3", -3},
      {"a;b;7x", 0},
      {"a;b;2147483647", 2147483647},
      {"a;b;2147483648", 0},
      {"a;b;-2147483648", -2147483648},
      {"a;b;", 0},
      {"a;b;1 2", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HotUpdateUpdater::ParseDllRevision(c.text), c.revision) << c.text.value_or("<none>");
}

TEST(HotUpdateUpdater, ParseManifestKeepsOrderAndSkipsShortLines) {
  auto entries = HotUpdateUpdater::ParseManifest(
      std::string("Ketta.dll.bytes;aa\r\n\n   \n onlyname \n data.bin ; bb ; extra;more\nlast;CC"));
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

TEST(Utf8Text, LeadingByteOrderMarkIsNoText) {
  auto bytes = [](std::string_view text) { return Bytes(text.begin(), text.end()); };
  EXPECT_EQ(Utf8Text(bytes("\xEF\xBB\xBF{\"a\":1}")), "{\"a\":1}");
  EXPECT_EQ(Utf8Text(bytes("\xEF\xBB\xBF")), "");
  EXPECT_EQ(Utf8Text(bytes("a\xEF\xBB\xBF")), "a\xEF\xBB\xBF");  // only at the start
  EXPECT_EQ(Utf8Text(bytes("\xEF\xBB")), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(ReadBootConfig, AnyMappingErrorIsTheUnreadableWarning) {
  std::vector<std::string> lines;
  auto previous = Tovra::Debug::SetSink([&lines](Tovra::LogType, const std::string& s) { lines.push_back(s); });
  for (std::string text : {"{\"buildCode\":1e400}", "{\"buildCode\":99999999999999999999}", "{", "[1]"}) {
    lines.clear();
    EXPECT_EQ(ReadBootConfig(Bytes(text.begin(), text.end())), nullptr) << text;
    ASSERT_EQ(lines.size(), 1u) << text;
    EXPECT_EQ(lines[0].rfind("[Updater] bootconfig 파싱 실패: ", 0), 0u) << lines[0];
  }
  const std::string bom = "\xEF\xBB\xBF{\"buildCode\":121}";
  auto cfg = ReadBootConfig(Bytes(bom.begin(), bom.end()));
  ASSERT_NE(cfg, nullptr);
  EXPECT_EQ(cfg->buildCode, 121);
  Tovra::Debug::SetSink(previous);
}

}  // namespace
