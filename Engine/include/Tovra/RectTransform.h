// The rectangle of a widget, placed relative to its parent's rectangle (y up).
//
//   auto* rt = go->AddComponent<Tovra::RectTransform>();
//   rt->set_anchorMin({0, 0});            // stretch over the whole parent...
//   rt->set_anchorMax({1, 1});
//   rt->set_sizeDelta({-20, -20});        // ...less 10 units on every side
//   Tovra::Rect r = rt->rect();           // in the widget's own space, pivot at (0, 0)
//
// The anchors are fractions of the parent's rectangle; the pivot is a fraction of this
// rectangle; the anchored position is the pivot's offset from the anchor point (the
// anchors' rectangle at the pivot's fraction); the size is the anchors' span plus the size
// delta. A rectangle transform whose object has no parent with one (a canvas's) measures
// against an empty parent at the origin: its size is its size delta.
#pragma once

#include "Tovra/Object.h"
#include "Tovra/Rect.h"
#include "Tovra/Vector2.h"

namespace Tovra {

class RectTransform final : public Component {
 public:
  Vector2 anchorMin() const { return anchorMin_; }
  void set_anchorMin(Vector2 v) { anchorMin_ = v; }
  Vector2 anchorMax() const { return anchorMax_; }
  void set_anchorMax(Vector2 v) { anchorMax_ = v; }
  Vector2 pivot() const { return pivot_; }
  void set_pivot(Vector2 v) { pivot_ = v; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  void set_anchoredPosition(Vector2 v) { anchoredPosition_ = v; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void set_sizeDelta(Vector2 v) { sizeDelta_ = v; }

  // The rectangle of the parent object when it has a live rectangle transform, else null.
  RectTransform* parent() const;
  // This rectangle in its own space: the pivot is at the origin.
  Rect rect() const;
  // The pivot's position in the parent's space (the parent's pivot at the origin).
  Vector2 localPosition() const;
  // Moves the pivot to `position` in the parent's space (through the anchored position).
  void set_localPosition(Vector2 position);
  // This rectangle in the space of the topmost rectangle transform above it (or its own
  // when it has none), whose pivot is the origin there.
  Rect rootRect() const;

 private:
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{0, 0};
  Vector2 sizeDelta_{100, 100};
};

}  // namespace Tovra
