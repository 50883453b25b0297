#include "SplashController.h"

Tovra::Routine SplashController::Play(ReadSAFn readSA) {
  done_ = false;
  done_ = true;
  co_return;
}
