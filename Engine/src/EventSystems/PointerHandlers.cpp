#include "Tovra/EventSystems/PointerHandlers.h"

#include <vector>

#include "Tovra/Behaviour.h"

namespace Tovra::EventSystems {
namespace {

template <class Handler, class Call>
void Deliver(GameObject* target, Call call) {
  if (!target || !target->IsAlive() || !target->activeInHierarchy()) return;
  std::vector<std::shared_ptr<Component>> receivers;
  for (const auto& c : target->components())
    if (dynamic_cast<Handler*>(c.get())) receivers.push_back(c);
  // A handler may add, remove or disable components: each is checked again before its call.
  for (const auto& c : receivers) {
    if (!c->IsAlive()) continue;
    if (c->IsBehaviour() && !static_cast<Behaviour*>(c.get())->isActiveAndEnabled()) continue;
    call(*dynamic_cast<Handler*>(c.get()));
  }
}

}  // namespace

void ExecuteEvents::PointerDown(GameObject* target, const std::shared_ptr<PointerEventData>& eventData) {
  Deliver<IPointerDownHandler>(target, [&](IPointerDownHandler& h) { h.OnPointerDown(eventData); });
}

void ExecuteEvents::Drag(GameObject* target, const std::shared_ptr<PointerEventData>& eventData) {
  Deliver<IDragHandler>(target, [&](IDragHandler& h) { h.OnDrag(eventData); });
}

void ExecuteEvents::PointerUp(GameObject* target, const std::shared_ptr<PointerEventData>& eventData) {
  Deliver<IPointerUpHandler>(target, [&](IPointerUpHandler& h) { h.OnPointerUp(eventData); });
}

}  // namespace Tovra::EventSystems
