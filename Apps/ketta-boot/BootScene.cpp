#include "BootScene.h"

#include "Tovra/Object.h"

Tovra::Ref<HotUpdateBootstrap> BuildBootScene(const BootOptions& options) {
  auto boot = Tovra::GameObject::Create("HotUpdateBootstrap");
  return boot->AddComponent<HotUpdateBootstrap>();
}

void AfterFrame(int) {}

void ReportScreen(nlohmann::ordered_json& report) { report["status"] = nullptr; }

bool ScreenBusy() { return false; }
