#include "Tovra/UI/Slider.h"

#include <cmath>

namespace Tovra::UI {

void Slider::SetRange(float minValue, float maxValue) {
  minValue_ = minValue;
  maxValue_ = maxValue;
  set_value(value_);
}

void Slider::set_value(float value) {
  if (std::isnan(value) || value < minValue_) value = minValue_;
  if (value > maxValue_) value = maxValue_;
  value_ = value;
  UpdateFill();
}

float Slider::normalizedValue() const {
  const float span = maxValue_ - minValue_;
  return span > 0 ? (value_ - minValue_) / span : 0.0f;
}

void Slider::set_fillRect(Ref<RectTransform> fill) {
  fillRect_ = std::move(fill);
  UpdateFill();
}

void Slider::UpdateFill() {
  if (auto* fill = fillRect_.get()) {
    fill->set_anchorMin({0, fill->anchorMin().y});
    fill->set_anchorMax({normalizedValue(), fill->anchorMax().y});
  }
}

}  // namespace Tovra::UI
