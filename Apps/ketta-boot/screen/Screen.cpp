#include "Screen.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <stdexcept>

#include "Compositor.h"
#include "SceneDescription.h"
#include "StatusLine.h"

namespace screen {
namespace {

struct State {
  std::optional<BuiltScene> scene;
  std::multimap<int, std::string> screenshots;  // frame -> file
};
State& Current() {
  static auto* state = new State();
  return *state;
}

std::pair<int, std::string> ParseScreenshot(const std::string& value) {
  const auto colon = value.find(':');
  int frame = 0;
  const char* end = value.data() + (colon == std::string::npos ? value.size() : colon);
  const auto [ptr, ec] = std::from_chars(value.data(), end, frame);
  if (colon == std::string::npos || colon + 1 == value.size() || ec != std::errc() || ptr != end || frame < 1)
    throw std::runtime_error("--screenshot wants FRAME:FILE with a frame number from 1, got '" + value + "'");
  return {frame, value.substr(colon + 1)};
}

}  // namespace

void Setup(const std::vector<std::pair<std::string, std::string>>& options) {
  auto& state = Current();
  std::optional<std::string> scenePath;
  for (const auto& [name, value] : options) {
    if (name == "--scene") {
      if (scenePath) throw std::runtime_error("--scene given twice");
      scenePath = value;
    } else if (name == "--screenshot") {
      state.screenshots.insert(ParseScreenshot(value));
    }
  }
  if (!scenePath) return;
  state.scene = LoadScene(*scenePath);
  if (StatusLine::Enabled()) {
    Tovra::Debug::SetSink(StatusLine::Wrap(Tovra::Debug::SetSink({})));
    // Could fail only past the 32 registrations the C library guarantees; the cost then is
    // a terminal left without the status line's last newline.
    (void)std::atexit(&StatusLine::Finish);
  }
}

void AfterFrame(int frame) {
  auto& state = Current();
  const auto [from, to] = state.screenshots.equal_range(frame);
  for (auto it = from; it != to; ++it) {
    const BuiltScene fallback;  // no scene: an empty screen of the default size
    const BuiltScene& s = state.scene ? *state.scene : fallback;
    try {
      Compositor::WriteScreenshot(it->second, s.width, s.height, s.clearColor);
    } catch (const std::exception& e) {
      // The fault is told on stderr only; when stderr fails too, nothing is left to tell.
      (void)std::fprintf(stderr, "ketta-boot: %s\n", e.what());
    }
  }
  state.screenshots.erase(from, to);
  if (state.scene) StatusLine::Draw(*state.scene);
}

bool Busy() { return !Current().screenshots.empty(); }

void Report(nlohmann::ordered_json& report) {
  const auto& scene = Current().scene;
  report["status"] = nullptr;
  report["progress"] = nullptr;
  report["splash"] = nullptr;
  if (!scene) return;
  auto text = [](const Tovra::Ref<Tovra::UI::Text>& t) { return t ? nlohmann::ordered_json(t->text()) : nullptr; };
  if (scene->statusText) report["status"] = scene->statusText->text();
  if (scene->progress)
    report["progress"] = {
        {"fillBar", scene->fillBar ? nlohmann::ordered_json(scene->fillBar->value()) : nlohmann::ordered_json(nullptr)},
        {"percentText", text(scene->percentText)},
        {"statusText", text(scene->statusText)},
        {"versionText", text(scene->versionText)},
    };
  if (scene->splash) report["splash"] = {{"Done", scene->splash->Done()}};
}

}  // namespace screen
