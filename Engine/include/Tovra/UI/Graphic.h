// Base of the widgets that draw: a colour and the object's rectangle. The enabled switch
// (Behaviour) hides the widget.
#pragma once

#include "Tovra/Behaviour.h"
#include "Tovra/Color.h"
#include "Tovra/RectTransform.h"

namespace Tovra::UI {

class Graphic : public Behaviour {
 public:
  Color color() const { return color_; }
  void set_color(Color c) { color_ = c; }
  // The live rectangle transform of this widget's object, null when it has none.
  RectTransform* rectTransform() const;

 protected:
  Graphic() = default;

 private:
  Color color_ = Color::white();
};

}  // namespace Tovra::UI
