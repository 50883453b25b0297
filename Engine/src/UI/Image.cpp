#include "Tovra/UI/Image.h"

namespace Tovra::UI {

Sprite* Image::sprite() const { return sprite_ && sprite_->IsAlive() && sprite_->texture() ? sprite_.get() : nullptr; }

}  // namespace Tovra::UI
