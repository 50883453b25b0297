#include "Tovra/RectTransformUtility.h"

namespace Tovra {
namespace {

const RectTransform* Top(const RectTransform& rt) {
  const RectTransform* top = &rt;
  while (top->parent()) top = top->parent();
  return top;
}

bool Usable(const RectTransform* rect) { return rect && rect->IsAlive(); }

}  // namespace

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              Vector2& localPoint) {
  if (!Usable(rect)) return false;
  // Screen to the top rectangle's space (its pivot at the origin), then to this pivot.
  const Vector2 inTop = screenPoint + Top(*rect)->rect().position();
  const Vector2 pivotInTop = rect->rootRect().position() - rect->rect().position();
  localPoint = inTop - pivotInTop;
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint) {
  Vector2 p;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, p)) return false;
  const Rect r = rect->rect();
  return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

}  // namespace Tovra
