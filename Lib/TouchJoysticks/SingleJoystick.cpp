/*
 * Turns pointer events into a direction vector of length at most 1 and moves the knob to match. A
 * press is recorded in lastPed, drags turn it into a move, and the release reports either a
 * finished move or a tap. A second touch ends the press early, and later drags are ignored until a
 * new press.
 */
#include "TouchJoysticks/SingleJoystick.h"

#include "Tovra/Input.h"
#include "Tovra/RectTransformUtility.h"

namespace {

Tovra::RectTransform* RectOf(const Tovra::Ref<Tovra::UI::Image>& image) {
  return image ? image->rectTransform() : nullptr;
}

void SetShown(const Tovra::Ref<Tovra::UI::Image>& image, bool shown) {
  if (image) image->gameObject()->SetActive(shown);
}

}  // namespace

// Defined here, so the library holds the one switch that every module sees.
bool SingleJoystick::joystickStaysInFixedPosition = true;

void SingleJoystick::reset() {
  if (bgImage) {
    SetShown(bgImage, false);
    if (auto* bg = RectOf(bgImage); bg && fixedRect) bg->set_anchoredPosition(fixedRect->anchoredPosition());
  }
  moving = false;
  inputVector = {};
}

void SingleJoystick::Cancel() {
  if (lastPed) OnPointerUp(lastPed);
}

void SingleJoystick::OnPointerDown(std::shared_ptr<PointerEventData> ped) {
  // Recorded first, because OnDrag and OnPointerUp both return at once without it.
  lastPed = ped;
  moving = false;
  if (Tovra::Input::touchCount() > 1) {
    // With moving false and several touches down, this ends the press without either callback.
    OnPointerUp(ped);
    return;
  }
  if (joystickStaysInFixedPosition) {
    // A press inside fixedRect starts a move at once.
    OnDrag(ped);
    return;
  }
  Tovra::Vector2 local;
  auto* bg = RectOf(bgImage);
  if (bg && Tovra::RectTransformUtility::ScreenPointToLocalPointInRectangle(RectOf(totalArea), ped->position, local))
    bg->set_localPosition(local);
}

void SingleJoystick::OnDrag(std::shared_ptr<PointerEventData> ped) {
  if (!lastPed) return;
  lastPed = ped;
  if (Tovra::Input::touchCount() > 1) {
    OnPointerUp(ped);
    return;
  }
  // The area only limits where a move begins; once moving, the finger may leave it.
  if (!moving && joystickStaysInFixedPosition &&
      !Tovra::RectTransformUtility::RectangleContainsScreenPoint(fixedRect.get(), ped->position))
    return;
  moving = true;
  if (bgImage && !bgImage->gameObject()->activeSelf()) SetShown(bgImage, true);
  auto* bg = RectOf(bgImage);
  Tovra::Vector2 p;
  // On failure the previous vector stays, yet moving is already true, so the release counts as a
  // move.
  if (!Tovra::RectTransformUtility::ScreenPointToLocalPointInRectangle(bg, ped->position, p)) return;
  const Tovra::Vector2 size = bg->sizeDelta();
  // Half the background's size maps to 1: at width 200, a local x of 50 gives 0.5.
  inputVector = {2.0f * p.x / size.x, 2.0f * p.y / size.y, 0};
  const float length = inputVector.magnitude();
  // Scaled back onto the unit circle, keeping the direction: (3, 4) becomes (0.6, 0.8).
  if (length > 1) inputVector = {inputVector.x / length, inputVector.y / length, inputVector.z / length};
  if (auto* knob = RectOf(joystickKnobImage)) {
    const auto distance = static_cast<float>(joystickHandleDistance);
    knob->set_anchoredPosition({inputVector.x * size.x / distance, inputVector.y * size.y / distance});
  }
}

void SingleJoystick::OnPointerUp(std::shared_ptr<PointerEventData>) {
  // A press already ended (by a second finger or Cancel) is not a tap.
  if (!lastPed) return;
  // Saved before the reset below, since it decides which callback runs.
  const bool moved = moving;
  // Idle before the callbacks run, so one that presses or cancels again starts afresh.
  lastPed = nullptr;
  moving = false;
  if (moved) {
    inputVector = {};
    if (auto* knob = RectOf(joystickKnobImage)) knob->set_anchoredPosition({0, 0});
    SetShown(bgImage, false);
    if (onMovingTapEvent) onMovingTapEvent();
  } else if (Tovra::Input::touchCount() <= 1) {
    if (onTabCallback) onTabCallback();
  }
}
