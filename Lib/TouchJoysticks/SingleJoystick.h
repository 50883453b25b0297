// An on-screen joystick: a knob image follows the finger inside a background image, and
// an input vector of at most unit length follows the knob. A press that ends without a
// move is a tap (onTabCallback); one that ends after a move calls onMovingTapEvent.
//
//   joystick->bgImage = background;  joystick->joystickKnobImage = knob;
//   joystick->fixedRect = area;      joystick->onTabCallback = [] { Jump(); };
//   Tovra::Vector3 move = joystick->GetInputDirection();   // on the ground plane
//
// The widget set delivers its pointer events to the component; a second finger on the
// screen ends a press or a move as a release.
#pragma once

#include <functional>
#include <memory>

#include "Tovra/Behaviour.h"
#include "Tovra/EventSystems/PointerHandlers.h"
#include "Tovra/RectTransform.h"
#include "Tovra/UI/Image.h"
#include "Tovra/Vector3.h"

class SingleJoystick final : public Tovra::Behaviour,
                             public Tovra::EventSystems::IPointerDownHandler,
                             public Tovra::EventSystems::IDragHandler,
                             public Tovra::EventSystems::IPointerUpHandler {
 public:
  using PointerEventData = Tovra::EventSystems::PointerEventData;

  // For all joysticks: true keeps the background where fixedRect places it, and a move
  // starts only inside fixedRect; false places it where a press lands inside totalArea.
  static bool joystickStaysInFixedPosition;
  // At full input the knob stands 1/joystickHandleDistance of the background's size
  // away from its centre.
  int joystickHandleDistance = 4;
  Tovra::Ref<Tovra::UI::Image> totalArea;
  Tovra::Ref<Tovra::UI::Image> bgImage;
  Tovra::Ref<Tovra::UI::Image> joystickKnobImage;
  Tovra::Ref<Tovra::RectTransform> fixedRect;
  std::function<void()> onTabCallback;
  std::function<void()> onMovingTapEvent;

  void Start() override { reset(); }
  // Hides the background at fixedRect's anchored position; no move, zero input.
  void reset();
  // Ends a press under way as a release.
  void Cancel();
  void OnPointerDown(std::shared_ptr<PointerEventData> ped) override;
  void OnDrag(std::shared_ptr<PointerEventData> ped) override;
  // Ends the press under way; without one (after Cancel or a second finger) it does nothing.
  void OnPointerUp(std::shared_ptr<PointerEventData> ped) override;
  // The input laid onto the ground plane: (x, 0, y).
  Tovra::Vector3 GetInputDirection() const { return {inputVector.x, 0, inputVector.y}; }

 private:
  Tovra::Vector3 inputVector;
  bool moving = false;
  std::shared_ptr<PointerEventData> lastPed;
};
