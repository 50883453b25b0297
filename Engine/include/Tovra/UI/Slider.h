// A horizontal bar whose value, within minValue..maxValue, sets how much of its fill
// rectangle shows: the fill's horizontal anchors run from 0 to the normalised value.
//
//   slider->set_fillRect(fill->GetComponent<Tovra::RectTransform>());
//   slider->set_value(0.25f);   // the fill covers the left quarter
#pragma once

#include "Tovra/Behaviour.h"
#include "Tovra/RectTransform.h"

namespace Tovra::UI {

class Slider final : public Behaviour {
 public:
  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  // Sets the range; the value is clamped into it again.
  void SetRange(float minValue, float maxValue);
  float value() const { return value_; }
  // Clamped to the range; NaN counts as minValue.
  void set_value(float value);
  // The value as a fraction of the range, 0 for an empty range.
  float normalizedValue() const;

  RectTransform* fillRect() const { return fillRect_.get(); }
  void set_fillRect(Ref<RectTransform> fill);

 private:
  void UpdateFill();
  float minValue_ = 0;
  float maxValue_ = 1;
  float value_ = 0;
  Ref<RectTransform> fillRect_;
};

}  // namespace Tovra::UI
