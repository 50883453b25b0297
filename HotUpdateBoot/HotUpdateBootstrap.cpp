#include "HotUpdateBootstrap.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "HotUpdateBootEnd.h"
#include "HotUpdateProgress.h"
#include "HotUpdateProgressUI.h"
#include "HotUpdateSA.h"
#include "HotUpdateUpdater.h"
#include "SplashController.h"
#include "Sys/Exception.h"
#include "Sys/Text.h"
#include "Tovra/Application.h"
#include "Tovra/CodeLoader.h"
#include "Tovra/Debug.h"
#include "Tovra/Scene.h"

namespace {

// Names of the metadata images: one per line, trimmed, blank lines dropped.
std::vector<std::string> ParseImageNames(const Bytes& bytes) {
  std::vector<std::string> names;
  const std::string utf8 = Utf8Text(bytes);
  std::string_view text(utf8);
  std::size_t start = 0;
  while (start <= text.size()) {
    auto end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    auto name = Sys::Trim(text.substr(start, end - start));
    if (!name.empty()) names.emplace_back(name);
    start = end + 1;
  }
  return names;
}

// What the game's completion callback reports. Shared, so a late call after the
// boot has ended touches nothing else.
struct Completion {
  bool done = false;
  bool ok = false;
  std::optional<std::string> prepErr;
};

}  // namespace

void HotUpdateBootstrap::Start() {
  Tovra::Object::DontDestroyOnLoad(gameObject());
  if (auto* splash = Tovra::Scene::FindObjectOfType<SplashController>(); splash && splash->IsAlive()) {
    Tovra::Object::DontDestroyOnLoad(splash->gameObject()->root());
    // Hosted here, so deactivating the splash object does not stop it.
    StartCoroutine(splash->Play(&HotUpdateSA::Read));
  }
  StartCoroutine(Boot());
}

Tovra::Routine HotUpdateBootstrap::Boot() {
  Tovra::Debug::Log("[HotUpdateBoot] start. streamingAssetsPath=" + Tovra::Application::streamingAssetsPath());
  Tovra::Ref<HotUpdateProgressUI> ui = Tovra::Scene::FindObjectOfType<HotUpdateProgressUI>();
  auto report = [ui](float ratio, const std::string& status) {
    if (ui) ui->Report(ratio, 0, 0, status);
  };
  auto setStatus = [ui](const std::string& status) {
    if (ui) ui->SetError(status);
  };
  report(0, "Checking version");

  auto onVersions = [ui] {
    if (!ui) return;
    std::string current = "v" + Tovra::Application::version() + " " + std::to_string(HotUpdateUpdater::ApkBuildCode) +
                          "(" + std::to_string(HotUpdateUpdater::CurBuildCode) + "-" +
                          std::to_string(HotUpdateUpdater::CurDllRevision) + ")";
    std::string latest = HotUpdateUpdater::RemoteDllRevision < 0
                             ? std::string("Checking")
                             : "r" + std::to_string(HotUpdateUpdater::RemoteDllRevision);
    ui->SetVersions(current, latest);
  };

  DllList dlls;
  co_yield HotUpdateUpdater::ResolveDllBytes([&](DllList list) { dlls = std::move(list); }, onVersions);
  if (dlls.empty()) {
    Tovra::Debug::LogError(HotUpdateBootEnd::NoModules);
    co_return;
  }

  // Metadata images for the ahead-of-time code.
  report(0, "Loading code");
  std::optional<Bytes> listBytes;
  co_yield HotUpdateSA::Read(std::string(SADir) + "/aotlist.txt",
                             [&](std::optional<Bytes> b) { listBytes = std::move(b); });
  if (!listBytes) {
    Tovra::Debug::LogWarning("[HotUpdateBoot] aotlist.txt 없음 — AOT 메타 스킵(에디터/메타미생성)");
  } else {
    const std::vector<std::string> names = ParseImageNames(*listBytes);
    const int total = names.size() < 2 ? 1 : static_cast<int>(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
      const std::string& name = names[i];
      std::optional<Bytes> meta;
      co_yield HotUpdateSA::Read(std::string(SADir) + "/aot/" + name,
                                 [&](std::optional<Bytes> b) { meta = std::move(b); });
      if (!meta) {
        Tovra::Debug::LogWarning("[HotUpdateBoot] AOT meta missing: " + name);
        continue;
      }
      auto code = Tovra::CodeLoader::LoadMetadataForAOTAssembly(*meta, Tovra::HomologousImageMode::SuperSet);
      Tovra::Debug::Log("[HotUpdateBoot] LoadMetadataForAOTAssembly " + name + ": " + Tovra::ToString(code));
      report(static_cast<float>(i + 1) / static_cast<float>(total) * 0.95f, "Loading code");
    }
  }

  // The code modules, in order; the first failure ends the start-up.
  report(0.97f, "Applying code");
  std::shared_ptr<Sys::Module> ketta;
  for (const auto& [name, bytes] : dlls) {
    try {
      auto module = Tovra::CodeLoader::LoadModule(bytes);
      Tovra::Debug::Log("[HotUpdateBoot] Assembly.Load OK: " + module->FullName() + " (" +
                        std::to_string(bytes.size()) + " bytes)");
      if (module->SimpleName() == "Ketta") ketta = module;
    } catch (...) {
      Tovra::Debug::LogError(HotUpdateBootEnd::ModuleLoadFailed + name + ": " + Sys::CurrentException()->ToString());
      setStatus("Code apply failed: " + name);
      co_return;
    }
  }
  report(1, "Applying code");
  if (!ketta) {
    Tovra::Debug::LogError(HotUpdateBootEnd::NoKettaModule);
    co_return;
  }

  // The hand-off.
  HotUpdateProgress progress = [ui](float ratio, std::int64_t downloaded, std::int64_t total,
                                    std::optional<std::string> status) {
    if (ui) ui->Report(ratio, downloaded, total, status);
  };
  auto type = ketta->GetType("Ketta.Boot.HotUpdateLoginPreparer");
  if (!type) {
    setStatus("Handoff type not found");
    Tovra::Debug::LogError(HotUpdateBootEnd::HandoffTypeMissing);
    co_return;
  }
  auto method = type->GetMethod("PrepareLoginScene");
  if (!method) {
    setStatus("Handoff method not found");
    Tovra::Debug::LogError(HotUpdateBootEnd::HandoffMethodMissing);
    co_return;
  }
  auto completion = std::make_shared<Completion>();
  Sys::Action<bool, std::optional<std::string>> onDone = [completion](bool success, std::optional<std::string> msg) {
    completion->prepErr = std::move(msg);
    completion->done = true;
    completion->ok = success;
  };
  const int dataVersion = HotUpdateUpdater::LastDataVersion;
  Tovra::Debug::Log("[HotUpdateBoot] PrepareLoginScene 호출 dataVersion=" + std::to_string(dataVersion));
  try {
    method->Invoke({Sys::Object(dataVersion), Sys::Object(progress), Sys::Object(onDone)});
  } catch (...) {
    Tovra::Debug::LogError(HotUpdateBootEnd::HandoffCallFailed + Sys::CurrentException()->ToString());
    setStatus("Handoff call failed");
    co_return;
  }

  while (!completion->done) co_yield nullptr;
  if (completion->ok) {
    Tovra::Debug::Log(HotUpdateBootEnd::HandoffComplete);
  } else {
    const std::string message = completion->prepErr.value_or("");
    setStatus("Preparation failed: " + message);
    Tovra::Debug::LogError(HotUpdateBootEnd::PreparationFailed + message);
  }
}
