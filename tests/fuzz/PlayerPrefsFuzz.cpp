// The stored preferences, "prefs.json" in the per-user folder, read afresh on each input.
#include <filesystem>

#include "FuzzSupport.h"
#include "Tovra/Application.h"
#include "Tovra/PlayerPrefs.h"

void fuzz::json::PlayerPrefs(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  const std::string file = fuzz::WriteScratch(data, size, "prefs.json");
  static const bool configured = [&] {
    const std::string folder = std::filesystem::path(file).parent_path().string();
    Tovra::Application::Configure(folder, folder, "1.0");
    return true;
  }();
  (void)configured;
  Tovra::PlayerPrefs::Reload();
  (void)Tovra::PlayerPrefs::GetString("HotUpdate.SelectedReleaseStep");
}

KETTA_FUZZ_ENTRY(fuzz::json::PlayerPrefs)
