/*
 * Checks how the stage-managed Android paths are built and how legacy file names are collected.
 * The path tests compare pure string results. The name tests work on relative paths, so their
 * fixture moves the process into a scratch directory, fills in a source tree there and moves back
 * afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "Core/BuildSettingsStageManagedPaths.h"
#include "ExpectRaises.h"
#include "Sys/Text.h"

namespace {

namespace fs = std::filesystem;
namespace Paths = BuildSettingsStageManagedPaths;
using BraskCoreLib::ProjSetting::BuildStage;

TEST(StageManagedPathsTest, SourceDirectoryJoinsTheStageName) {
  EXPECT_EQ(Paths::GetDefaultAndroidSourceDirectory(BuildStage::DEV), "Assets/StageSources/Android/DEV");
  EXPECT_EQ(Paths::GetDefaultAndroidSourceDirectory(BuildStage::GL_WEXLO), "Assets/StageSources/Android/GL_WEXLO");
  // A value without an enumerator is written as its number, so 77 gives a folder named "77" and no
  // error.
  EXPECT_EQ(Paths::GetDefaultAndroidSourceDirectory(static_cast<BuildStage>(77)), "Assets/StageSources/Android/77");
  EXPECT_EQ(Paths::GetRuntimeAndroidStageManagedRoot(), "Assets/Plugins/Android/StageManaged");
}

TEST(StageManagedPathsTest, OutputRootJoinsAndNormalises) {
  struct Case {
    std::string root, expected;
  };
  // Backslashes become slashes, a trailing slash is not doubled, and an empty root adds no leading
  // slash. A null root is different from an empty one: it raises.
  for (const Case& c : std::vector<Case>{
           {"C:\\Build\\Out", "C:/Build/Out/StageManaged"},
           {"out/", "out/StageManaged"},
           {"out", "out/StageManaged"},
           {"", "StageManaged"},
           {"/abs\\dir", "/abs/dir/StageManaged"},
       }) {
    EXPECT_EQ(Paths::GetOutputAndroidStageManagedRoot(c.root), c.expected) << c.root;
  }
  EXPECT_RAISES(Paths::GetOutputAndroidStageManagedRoot(std::nullopt), Sys::ArgumentNullException,
                "Value cannot be null.", "path1");
}

// Runs in a scratch current directory, restored afterwards.
class LegacyFileNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    // The process id keeps test processes running at the same time out of each other's folders;
    // remove_all clears what an earlier run with the same id left behind.
    scratch_ = fs::temp_directory_path() / ("stage-paths-" + std::to_string(::getpid()));
    fs::remove_all(scratch_);
    fs::create_directories(scratch_);
    fs::current_path(scratch_);
  }
  void TearDown() override {
    // Leave the scratch directory before deleting it, as it is the current directory until then.
    fs::current_path(previous_);
    fs::remove_all(scratch_);
  }
  static void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
  }

  fs::path previous_, scratch_;
};

TEST_F(LegacyFileNamesTest, NoProjectFolderGivesAnEmptyList) {
  EXPECT_TRUE(Paths::EnumerateLegacyAndroidStageManagedFileNames().empty());
}

TEST_F(LegacyFileNamesTest, NamesAreDistinctIgnoringCaseAndKeepTheFirstSpelling) {
  const fs::path root = "Assets/StageSources/Android";
  Touch(root / "KR" / "Readme.txt");
  Touch(root / "JP" / "README.TXT");
  Touch(root / "JP" / "deep" / "google-services.json");
  // A file whose name is a single space must not appear in the result.
  Touch(root / "KR" / " ");
  fs::create_directories(root / "EMPTY");

  // The walk order is the file system's: whichever readme it meets first is kept.
  std::string firstReadme;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    std::string name = e.path().filename().string();
    if (firstReadme.empty() && Sys::EqualsOrdinalIgnoreCase(name, "readme.txt")) firstReadme = name;
  }
  auto names = Paths::EnumerateLegacyAndroidStageManagedFileNames();
  // Either readme spelling starts with 'R' (82), which sorts before the 'g' (103) of
  // google-services.json, so the expected order holds whichever was kept.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{firstReadme, "google-services.json"}));
}

}  // namespace
