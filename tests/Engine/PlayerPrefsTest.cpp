/*
 * Stores texts through PlayerPrefs in a temporary data folder and reads them back. Reload drops
 * the values in memory, so a read after it has to come from the file.
 */
#include "Tovra/PlayerPrefs.h"

#include <filesystem>
#include <fstream>

#include "EngineTestSupport.h"
#include "KettaProcess.h"
#include "Sys/Text.h"
#include "Tovra/Application.h"

namespace {

using Tovra::PlayerPrefs;

class PlayerPrefsTest : public EngineTest {
 protected:
  PlayerPrefsTest() {
    Tovra::Application::Configure("/nowhere", dir_.Path(), "1.0");
    PlayerPrefs::Reload();
  }
  ketta::test::TempDir dir_;
};

TEST_F(PlayerPrefsTest, ValuesPersistInTheDataFolder) {
  EXPECT_EQ(PlayerPrefs::GetString("HotUpdate.SelectedReleaseStep", "none"), "none");
  PlayerPrefs::SetString("HotUpdate.SelectedReleaseStep", "QA");
  PlayerPrefs::SetString("이름", "값");
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetString("HotUpdate.SelectedReleaseStep"), "QA");
  EXPECT_EQ(PlayerPrefs::GetString("이름"), "값");
  PlayerPrefs::DeleteKey("이름");
  PlayerPrefs::Reload();
  EXPECT_FALSE(PlayerPrefs::HasKey("이름"));
}

TEST_F(PlayerPrefsTest, DamagedFileIsReportedAndStartsEmpty) {
  // The fixture's Reload ran before this file existed. The file is read at the next GetString,
  // which reports the damage as one warning and then answers the fallback.
  std::ofstream(std::filesystem::path(dir_.Path()) / "prefs.json") << "{not json";
  EXPECT_EQ(PlayerPrefs::GetString("a", "fallback"), "fallback");
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_TRUE(Sys::StartsWith(log_[0], "W PlayerPrefs: unreadable "));
}

}  // namespace
