// The pointer handlers a component implements to receive pointer events, and their
// delivery to an object's components.
//
//   class Knob : public Tovra::Behaviour, public Tovra::EventSystems::IDragHandler {
//     void OnDrag(std::shared_ptr<Tovra::EventSystems::PointerEventData> ped) override { ... }
//   };
//   Tovra::EventSystems::ExecuteEvents::Drag(knobObject, ped);
#pragma once

#include <memory>

#include "Tovra/EventSystems/PointerEventData.h"
#include "Tovra/Object.h"

namespace Tovra::EventSystems {

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(std::shared_ptr<PointerEventData> eventData) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(std::shared_ptr<PointerEventData> eventData) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(std::shared_ptr<PointerEventData> eventData) = 0;
};

// Delivers an event to every live handler component of `target` that is enabled on an
// active object, in component order. A null or destroyed target, or an inactive one,
// receives nothing; an error a handler raises passes to the caller.
class ExecuteEvents {
 public:
  static void PointerDown(GameObject* target, const std::shared_ptr<PointerEventData>& eventData);
  static void Drag(GameObject* target, const std::shared_ptr<PointerEventData>& eventData);
  static void PointerUp(GameObject* target, const std::shared_ptr<PointerEventData>& eventData);
};

}  // namespace Tovra::EventSystems
