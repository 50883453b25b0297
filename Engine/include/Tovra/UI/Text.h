// A widget that shows one line of text in its colour, vertically centred in its rectangle.
//
//   auto* label = go->AddComponent<Tovra::UI::Text>();
//   label->set_text("42%");
//   label->set_alignment(Tovra::UI::TextAlignment::Right);
#pragma once

#include <string>

#include "Tovra/UI/Graphic.h"

namespace Tovra::UI {

enum class TextAlignment { Left, Center, Right };

class Text final : public Graphic {
 public:
  Text() { set_color(Color(50.0f / 255, 50.0f / 255, 50.0f / 255, 1)); }

  const std::string& text() const { return text_; }
  void set_text(std::string text) { text_ = std::move(text); }
  // Height of a line in rectangle units.
  int fontSize() const { return fontSize_; }
  void set_fontSize(int size) { fontSize_ = size; }
  TextAlignment alignment() const { return alignment_; }
  void set_alignment(TextAlignment a) { alignment_ = a; }

 private:
  std::string text_;
  int fontSize_ = 14;
  TextAlignment alignment_ = TextAlignment::Left;
};

}  // namespace Tovra::UI
