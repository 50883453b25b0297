// One pointer (finger or mouse) event as the widgets receive it.
//
//   auto ped = std::make_shared<Tovra::EventSystems::PointerEventData>();
//   ped->position = {120, 80};   // screen point, pixels from the lower-left corner
#pragma once

#include "Tovra/Vector2.h"

namespace Tovra::EventSystems {

class PointerEventData {
 public:
  // The pointer's screen point now.
  Vector2 position;
  // The screen point where the press began.
  Vector2 pressPosition;
  // Which finger (or mouse button) this is.
  int pointerId = 0;
};

}  // namespace Tovra::EventSystems
