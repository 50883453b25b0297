// A sprite: a rectangle of a texture with a pivot, as images show it.
//
//   auto sprite = Tovra::Sprite::Create(tex, Tovra::Rect(0, 0, tex->width(), tex->height()), {0.5f, 0.5f});
//
// The sprite keeps its texture's memory while it lives; texture() answers null once the
// texture has been destroyed.
#pragma once

#include <memory>

#include "Tovra/Object.h"
#include "Tovra/Rect.h"
#include "Tovra/Texture2D.h"
#include "Tovra/Vector2.h"

namespace Tovra {

class Sprite final : public Object {
 public:
  // A sprite over `rect` (pixels, from the bottom left) of `texture`, with `pivot`
  // relative to the rectangle (0.5, 0.5 is its centre). Raises Sys::ArgumentNullException
  // ("texture") for a missing or destroyed texture and Sys::ArgumentException when the
  // rectangle is empty or reaches outside the texture.
  static std::shared_ptr<Sprite> Create(const std::shared_ptr<Texture2D>& texture, Rect rect, Vector2 pivot);

  // The texture while it is alive, else null.
  Texture2D* texture() const;
  const Rect& rect() const { return rect_; }
  const Vector2& pivot() const { return pivot_; }

  Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot);  // use Create

 protected:
  void OnDestroyObject() override { texture_.reset(); }

 private:
  std::shared_ptr<Texture2D> texture_;
  Rect rect_;
  Vector2 pivot_;
};

}  // namespace Tovra
