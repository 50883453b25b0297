// Touch input of the device: how many fingers are on the screen.
//
//   if (Tovra::Input::touchCount() > 1) { /* a second finger */ }
#pragma once

namespace Tovra {

class Input {
 public:
  // Fingers on the screen now; 0 on a device without touch.
  static int touchCount();
  // Host and tests: the device's current count (negative counts as 0).
  static void SetTouchCount(int count);
};

}  // namespace Tovra
