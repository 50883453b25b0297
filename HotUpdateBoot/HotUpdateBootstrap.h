// The entry point of the boot scene: keeps itself (and the splash) across scene loads,
// starts the splash beside the boot, and runs the boot routine: revision choice,
// metadata images, code modules, and the hand-off to the game's login preparer.
#pragma once

#include <memory>

#include "HotUpdateUpdater.h"
#include "Tovra/Behaviour.h"

class HotUpdateProgressUI;
namespace Sys {
class Module;
}

class HotUpdateBootstrap : public Tovra::Behaviour {
 public:
  void Start() override;

 private:
  using ProgressView = Tovra::Ref<HotUpdateProgressUI>;

  static constexpr const char* SADir = "HotUpdate";
  static constexpr const char* LoginSceneName = "LoginScene";

  Tovra::Routine Boot();
  // Loads the metadata images that "HotUpdate/aotlist.txt" names, for the ahead-of-time
  // code; a missing list or image is warned and skipped.
  static Tovra::Routine LoadMetadataImages(ProgressView ui);
  // Loads the code modules in order and answers the one named "Ketta"; null after the
  // first failure or without that module (each logged as the boot's end).
  static std::shared_ptr<Sys::Module> LoadCodeModules(const DllList& dlls, const ProgressView& ui);
  // Calls the login preparer of `ketta` and waits for the game to report completion.
  static Tovra::Routine HandOff(std::shared_ptr<Sys::Module> ketta, ProgressView ui);
};
