#include "StatusLine.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>

#include "Sys/Text.h"

namespace screen {
namespace {

struct State {
  std::string shown;  // what the terminal shows now (empty: nothing drawn)
};
State& Current() {
  static auto* state = new State();
  return *state;
}

int TerminalColumns() {
  winsize size{};
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

// The first `columns` characters (code points) of `s`.
std::string Cut(const std::string& s, int columns) {
  std::size_t at = 0;
  for (int n = 0; at < s.size() && n < columns; ++n) Sys::DecodeUtf8(s, at);
  return s.substr(0, at);
}

// A status line the terminal cannot take is only not shown: the boot goes on.
void Write(const std::string& s) {
  (void)std::fputs(s.c_str(), stderr);
  (void)std::fflush(stderr);
}

}  // namespace

std::string StatusLine::Compose(const BuiltScene& scene, int columns) {
  std::string line;
  if (scene.fillBar) {
    const int width = 20;
    const float v = scene.fillBar->normalizedValue();
    const int filled =
        std::isfinite(v) ? static_cast<int>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * width)) : 0;
    line += "[" + std::string(filled, '#') + std::string(width - filled, '-') + "]";
  }
  auto add = [&line](const std::string& part) {
    if (part.empty()) return;
    if (!line.empty()) line += line.back() == ']' ? " " : " | ";
    line += part;
  };
  if (scene.percentText) {
    std::string p = scene.percentText->text();
    add(std::string(p.size() < 4 ? 4 - p.size() : 0, ' ') + p);
  }
  if (scene.statusText) add(scene.statusText->text());
  if (scene.splash) {
    std::string splash = "splash: ";
    const Tovra::Sprite* sprite = scene.slideLogo ? scene.slideLogo->sprite() : nullptr;
    if (scene.splash->Done()) splash += "done";
    else if (sprite) {
      const float a = scene.slideGroup ? scene.slideGroup->alpha() : 1.0f;
      const long percent = std::isfinite(a) ? std::lround(std::fmin(std::fmax(a, 0.0f), 1.0f) * 100) : 0;
      splash += sprite->texture()->name() + " " + std::to_string(percent) + "%";
    } else splash += "backdrop";
    add(splash);
  }
  // Last: the line that changes least is the one a narrow terminal cuts.
  if (scene.versionText) add(scene.versionText->text());
  return columns > 0 ? Cut(line, columns) : line;
}

bool StatusLine::Enabled() { return isatty(STDERR_FILENO) == 1; }

void StatusLine::Draw(const BuiltScene& scene) {
  if (!Enabled()) return;
  const std::string line = Compose(scene, TerminalColumns() - 1);
  auto& state = Current();
  if (line == state.shown) return;
  state.shown = line;
  Write("\r\033[K" + line);
}

Tovra::Debug::Sink StatusLine::Wrap(Tovra::Debug::Sink sink) {
  return [sink = std::move(sink)](Tovra::LogType type, const std::string& text) {
    auto& state = Current();
    const bool shown = !state.shown.empty();
    if (shown) Write("\r\033[K");
    if (sink) sink(type, text);
    if (shown) Write(state.shown);
  };
}

void StatusLine::Finish() {
  auto& state = Current();
  if (state.shown.empty()) return;
  Write("\n");
  state.shown.clear();
}

}  // namespace screen
