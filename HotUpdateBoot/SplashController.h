// Plays the splash sequence of the boot scene.
#pragma once

#include "HotUpdateSA.h"
#include "Tovra/Behaviour.h"

class SplashController : public Tovra::Behaviour {
 public:
  // Plays the slides of "HotUpdate/splash/splash.json", reading files through `readSA`.
  Tovra::Routine Play(ReadSAFn readSA);
  bool Done() const { return done_; }

 private:
  bool done_ = false;
};
