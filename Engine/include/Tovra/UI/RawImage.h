// A widget that shows a part of a texture: the UV rectangle picks it, (0, 0) being the
// texture's lower-left corner and (1, 1) its upper-right one.
//
//   auto* raw = go->AddComponent<Tovra::UI::RawImage>();
//   raw->set_texture(sheet);
//   raw->set_uvRect({0.5f, 0.5f, 0.5f, 0.5f});   // the upper-right quarter
#pragma once

#include <memory>

#include "Tovra/Rect.h"
#include "Tovra/Texture2D.h"
#include "Tovra/UI/Graphic.h"

namespace Tovra::UI {

class RawImage final : public Graphic {
 public:
  // The texture while it is alive, else null.
  Texture2D* texture() const { return texture_ && texture_->IsAlive() ? texture_.get() : nullptr; }
  // Null clears it.
  void set_texture(std::shared_ptr<Texture2D> texture) { texture_ = std::move(texture); }
  Rect uvRect() const { return uvRect_; }
  void set_uvRect(Rect uv) { uvRect_ = uv; }

 private:
  std::shared_ptr<Texture2D> texture_;
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace Tovra::UI
