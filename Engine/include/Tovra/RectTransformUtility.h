// Screen points against widget rectangles.
//
// The widgets draw over the screen: the topmost rectangle transform above a widget (its
// canvas's) covers the screen, its lower-left corner at screen point (0, 0), one unit a
// pixel. There are no cameras, so no camera argument.
//
//   Tovra::Vector2 local;
//   if (Tovra::RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, ped->position, local)) { ... }
#pragma once

#include "Tovra/RectTransform.h"
#include "Tovra/Vector2.h"

namespace Tovra {

class RectTransformUtility {
 public:
  // True when the screen point lies inside `rect` (edges included); false for a null or
  // destroyed rectangle.
  static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint);
  // The screen point in `rect`'s own space (relative to its pivot). False, leaving
  // `localPoint` as it was, for a null or destroyed rectangle.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, Vector2& localPoint);
};

}  // namespace Tovra
