// The entry point of the boot scene: keeps itself (and the splash) across scene loads,
// starts the splash beside the boot, and runs the boot routine: revision choice,
// metadata images, code modules, and the hand-off to the game's login preparer.
#pragma once

#include "Tovra/Behaviour.h"

class HotUpdateBootstrap : public Tovra::Behaviour {
 public:
  void Start() override;

 private:
  static constexpr const char* SADir = "HotUpdate";
  static constexpr const char* LoginSceneName = "LoginScene";

  Tovra::Routine Boot();
};
