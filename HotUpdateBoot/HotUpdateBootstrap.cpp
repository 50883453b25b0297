/*
 * Runs the boot as a chain of coroutines: get the code modules, load the metadata images, load the
 * modules, then call the game's entry point and wait for its callback. Boot yields each
 * asynchronous stage and goes on when it has finished, passing the modules along in memory.
 * Without modules, or when loading or handing off fails, the boot ends with one of the
 * HotUpdateBootEnd lines; missing metadata only gives a warning. The version numbers come from the
 * static state of HotUpdateUpdater.
 */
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
  const std::string text = Utf8Text(bytes);
  // Trimming also takes off the '\r' of a list with Windows line ends, which would otherwise end
  // up in the path of the image.
  for (auto line : Sys::Split(text, '\n'))
    if (auto name = Sys::Trim(line); !name.empty()) names.emplace_back(name);
  return names;
}

// What the game's completion callback reports. Shared, so a late call after the
// boot has ended touches nothing else.
struct Completion {
  bool done = false;
  bool ok = false;
  std::optional<std::string> prepErr;
};

void Report(const Tovra::Ref<HotUpdateProgressUI>& ui, float ratio, const std::string& status) {
  if (ui) ui->Report(ratio, 0, 0, status);
}

void SetStatus(const Tovra::Ref<HotUpdateProgressUI>& ui, const std::string& status) {
  if (ui) ui->SetError(status);
}

void ShowVersions(const Tovra::Ref<HotUpdateProgressUI>& ui) {
  if (!ui) return;
  // With version 1.0, ApkBuildCode 12, CurBuildCode 14 and CurDllRevision 3 this gives "v1.0
  // 12(14-3)".
  std::string current = "v" + Tovra::Application::version() + " " + std::to_string(HotUpdateUpdater::ApkBuildCode) +
                        "(" + std::to_string(HotUpdateUpdater::CurBuildCode) + "-" +
                        std::to_string(HotUpdateUpdater::CurDllRevision) + ")";
  // Any negative revision shows as "Checking"; 0 already counts as a revision and shows as "r0".
  std::string latest = HotUpdateUpdater::RemoteDllRevision < 0
                           ? std::string("Checking")
                           : "r" + std::to_string(HotUpdateUpdater::RemoteDllRevision);
  ui->SetVersions(current, latest);
}

}  // namespace

void HotUpdateBootstrap::Start() {
  // The coroutines started below are hosted on this object, so it has to outlast a scene change.
  Tovra::Object::DontDestroyOnLoad(gameObject());
  if (auto* splash = Tovra::Scene::FindObjectOfType<SplashController>(); splash && splash->IsAlive()) {
    Tovra::Object::DontDestroyOnLoad(splash->gameObject()->root());
    // Hosted here, so deactivating the splash object does not stop it.
    StartCoroutine(splash->Play(&HotUpdateSA::Read));
  }
  // Started without waiting for the splash, so the two routines run side by side.
  StartCoroutine(Boot());
}

Tovra::Routine HotUpdateBootstrap::Boot() {
  Tovra::Debug::Log("[HotUpdateBoot] start. streamingAssetsPath=" + Tovra::Application::streamingAssetsPath());
  // The view may be absent: Report, SetStatus and ShowVersions each test for it, so the boot also
  // runs without one.
  ProgressView ui = Tovra::Scene::FindObjectOfType<HotUpdateProgressUI>();
  Report(ui, 0, "Checking version");

  DllList dlls;
  // The list is delivered into a local captured by reference, which works because this frame stays
  // suspended, and so alive, until the resolver is done.
  co_yield HotUpdateUpdater::ResolveDllBytes([&](DllList list) { dlls = std::move(list); }, [ui] { ShowVersions(ui); });
  if (dlls.empty()) {
    Tovra::Debug::LogError(HotUpdateBootEnd::NoModules);
    co_return;
  }
  // Metadata goes in before the modules, so it is in place when their code first runs.
  co_yield LoadMetadataImages(ui);
  auto ketta = LoadCodeModules(dlls, ui);
  // LoadCodeModules has already logged the end line for either null result; another one here would
  // break the rule of one end line per start.
  if (!ketta) co_return;
  co_yield HandOff(std::move(ketta), ui);
}

Tovra::Routine HotUpdateBootstrap::LoadMetadataImages(ProgressView ui) {
  Report(ui, 0, "Loading code");
  std::optional<Bytes> listBytes;
  co_yield HotUpdateSA::Read(std::string(SADir) + "/aotlist.txt",
                             [&](std::optional<Bytes> b) { listBytes = std::move(b); });
  if (!listBytes) {
    Tovra::Debug::LogWarning("[HotUpdateBoot] aotlist.txt 없음 — AOT 메타 스킵(에디터/메타미생성)");
    co_return;
  }
  const std::vector<std::string> names = ParseImageNames(*listBytes);
  // At least 1, so the division below never has a zero divisor.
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
    // The returned code is only logged: an image that is refused does not stop the others or the
    // boot.
    auto code = Tovra::CodeLoader::LoadMetadataForAOTAssembly(*meta, Tovra::HomologousImageMode::SuperSet);
    Tovra::Debug::Log("[HotUpdateBoot] LoadMetadataForAOTAssembly " + name + ": " + Tovra::ToString(code));
    // Scaled to end at 0.95, below the 0.97 that LoadCodeModules reports next. With 4 names, the
    // second gives 2 / 4 * 0.95 = 0.475. A missing image skips its report, and the next one found
    // makes up the step.
    Report(ui, static_cast<float>(i + 1) / static_cast<float>(total) * 0.95f, "Loading code");
  }
}

std::shared_ptr<Sys::Module> HotUpdateBootstrap::LoadCodeModules(const DllList& dlls, const ProgressView& ui) {
  Report(ui, 0.97f, "Applying code");
  std::shared_ptr<Sys::Module> ketta;
  // Modules load in list order. The first failure gives up the rest and the boot, but those
  // already loaded are not unloaded here.
  for (const auto& [name, bytes] : dlls) {
    try {
      auto module = Tovra::CodeLoader::LoadModule(bytes);
      Tovra::Debug::Log("[HotUpdateBoot] Assembly.Load OK: " + module->FullName() + " (" +
                        std::to_string(bytes.size()) + " bytes)");
      // The loop goes on after the match, since the remaining modules must be loaded too.
      if (module->SimpleName() == "Ketta") ketta = module;
    } catch (...) {
      Tovra::Debug::LogError(HotUpdateBootEnd::ModuleLoadFailed + name + ": " + Sys::CurrentException()->ToString());
      SetStatus(ui, "Code apply failed: " + name);
      return nullptr;
    }
  }
  Report(ui, 1, "Applying code");
  if (!ketta) Tovra::Debug::LogError(HotUpdateBootEnd::NoKettaModule);
  return ketta;
}

// Looks up the game's entry point by name at run time, so renaming the type or method in the game
// still builds here and shows only as one of the end lines below.
Tovra::Routine HotUpdateBootstrap::HandOff(std::shared_ptr<Sys::Module> ketta, ProgressView ui) {
  // Holds its own copy of the view, because the game may keep this callback after the routine has
  // ended.
  HotUpdateProgress progress = [ui](float ratio, std::int64_t downloaded, std::int64_t total,
                                    std::optional<std::string> status) {
    if (ui) ui->Report(ratio, downloaded, total, status);
  };
  auto type = ketta->GetType("Ketta.Boot.HotUpdateLoginPreparer");
  if (!type) {
    SetStatus(ui, "Handoff type not found");
    Tovra::Debug::LogError(HotUpdateBootEnd::HandoffTypeMissing);
    co_return;
  }
  auto method = type->GetMethod("PrepareLoginScene");
  if (!method) {
    SetStatus(ui, "Handoff method not found");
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
    // The order and types of these arguments are a contract with the game's method. The call may
    // return before the preparation is finished, so the outcome is taken from `completion`, polled
    // below; if the callback already ran during the call, the loop does not yield at all.
    method->Invoke({Sys::Object(dataVersion), Sys::Object(progress), Sys::Object(onDone)});
  } catch (...) {
    Tovra::Debug::LogError(HotUpdateBootEnd::HandoffCallFailed + Sys::CurrentException()->ToString());
    SetStatus(ui, "Handoff call failed");
    co_return;
  }

  while (!completion->done) co_yield nullptr;
  if (completion->ok) {
    Tovra::Debug::Log(HotUpdateBootEnd::HandoffComplete);
  } else {
    // A failure reported without a message leaves just the prefix in the log line.
    const std::string message = completion->prepErr.value_or("");
    SetStatus(ui, "Preparation failed: " + message);
    Tovra::Debug::LogError(HotUpdateBootEnd::PreparationFailed + message);
  }
}
