#include "Tovra/UI/Graphic.h"

namespace Tovra::UI {

RectTransform* Graphic::rectTransform() const {
  GameObject* go = gameObject();
  return go && go->IsAlive() ? go->GetComponent<RectTransform>() : nullptr;
}

}  // namespace Tovra::UI
