#include "Tovra/Sprite.h"

#include "Sys/Exception.h"

namespace Tovra {

std::shared_ptr<Sprite> Sprite::Create(const std::shared_ptr<Texture2D>& texture, Rect rect, Vector2 pivot) {
  if (!texture || !texture->IsAlive()) throw Sys::ArgumentNullException("texture");
  const bool inside = rect.width > 0 && rect.height > 0 && rect.x >= 0 && rect.y >= 0 &&
                      rect.xMax() <= static_cast<float>(texture->width()) &&
                      rect.yMax() <= static_cast<float>(texture->height());
  if (!inside) throw Sys::ArgumentException("Sprite rectangle is empty or reaches outside the texture.", "rect");
  return std::make_shared<Sprite>(texture, rect, pivot);
}

Sprite::Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot) {}

Texture2D* Sprite::texture() const { return texture_ && texture_->IsAlive() ? texture_.get() : nullptr; }

}  // namespace Tovra
