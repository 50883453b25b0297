// A widget that shows a sprite tinted by its colour, or a plain rectangle of its colour
// when it has no sprite.
//
//   auto* image = go->AddComponent<Tovra::UI::Image>();
//   image->set_sprite(sprite);
//   image->set_preserveAspect(true);   // fit the sprite inside the rectangle, centred
#pragma once

#include <memory>

#include "Tovra/Sprite.h"
#include "Tovra/UI/Graphic.h"

namespace Tovra::UI {

class Image final : public Graphic {
 public:
  // The sprite while it and its texture are alive, else null.
  Sprite* sprite() const;
  // Null clears it.
  void set_sprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  bool preserveAspect() const { return preserveAspect_; }
  void set_preserveAspect(bool on) { preserveAspect_ = on; }

 private:
  std::shared_ptr<Sprite> sprite_;
  bool preserveAspect_ = false;
};

}  // namespace Tovra::UI
