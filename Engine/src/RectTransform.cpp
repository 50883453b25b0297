#include "Tovra/RectTransform.h"

namespace Tovra {
namespace {

struct Placement {
  Vector2 size;
  Vector2 position;  // of the pivot, in the parent's space
};

Placement Place(const RectTransform& rt) {
  const RectTransform* parent = rt.parent();
  const Rect area = parent ? parent->rect() : Rect();
  const Vector2 lo = area.position() + area.size() * rt.anchorMin();
  const Vector2 hi = area.position() + area.size() * rt.anchorMax();
  const Vector2 span = hi - lo;
  return {span + rt.sizeDelta(), lo + span * rt.pivot() + rt.anchoredPosition()};
}

}  // namespace

RectTransform* RectTransform::parent() const {
  GameObject* go = gameObject();
  if (!go || !go->IsAlive() || !go->parent()) return nullptr;
  return go->parent()->GetComponent<RectTransform>();
}

Rect RectTransform::rect() const {
  const Vector2 size = Place(*this).size;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::localPosition() const { return Place(*this).position; }

void RectTransform::set_localPosition(Vector2 position) {
  anchoredPosition_ = anchoredPosition_ + (position - Place(*this).position);
}

Rect RectTransform::rootRect() const {
  Rect r = rect();
  for (const RectTransform* rt = this; rt->parent(); rt = rt->parent()) {
    const Vector2 at = rt->localPosition();
    r.x += at.x;
    r.y += at.y;
  }
  return r;
}

}  // namespace Tovra
