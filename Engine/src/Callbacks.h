// How the engine calls a component's callbacks (Start, Update, OnEnable, OnDestroy).
// Engine-internal.
#pragma once

#include "Tovra/Debug.h"

namespace Tovra {

// Runs one callback. An error it raises is logged with its full text and goes no
// further: the frame, the other components and the caller that set it off go on.
template <class Callback>
void RunCallback(Callback&& callback) {
  try {
    callback();
  } catch (...) {
    Debug::LogException();
  }
}

}  // namespace Tovra
