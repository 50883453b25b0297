#include "BootScene.h"

#include "Tovra/Object.h"
// --- screen: splash, progress view, screenshots and status line (screen/) ---
#include "screen/Screen.h"

Tovra::Ref<HotUpdateBootstrap> BuildBootScene(const BootOptions& options) {
  auto boot = Tovra::GameObject::Create("HotUpdateBootstrap");
  Tovra::Ref<HotUpdateBootstrap> bootstrap = boot->AddComponent<HotUpdateBootstrap>();
  // --- screen: the splash and the progress view from the scene description ---
  screen::Setup(options.screenOptions);
  return bootstrap;
}

// --- screen ---
void AfterFrame(int frame) { screen::AfterFrame(frame); }

// --- screen ---
void ReportScreen(nlohmann::ordered_json& report) { screen::Report(report); }

// --- screen ---
bool ScreenBusy() { return screen::Busy(); }
