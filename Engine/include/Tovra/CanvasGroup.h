// An alpha applied to every widget on its object and below it; groups nest by product.
//
//   group->set_alpha(0.5f);   // everything below draws at half opacity
#pragma once

#include "Tovra/Object.h"

namespace Tovra {

class CanvasGroup final : public Component {
 public:
  float alpha() const { return alpha_; }
  // Stored as given; drawing clamps it to 0..1.
  void set_alpha(float alpha) { alpha_ = alpha; }

 private:
  float alpha_ = 1;
};

}  // namespace Tovra
