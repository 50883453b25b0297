// A software compositor: draws the widget trees of the scene's canvases into an opaque
// picture, as the screen would show them.
//
//   auto picture = screen::Compositor::Compose(960, 540, Tovra::Color::black());
//   screen::Compositor::WriteScreenshot("frame.png", 960, 540, Tovra::Color::black());
//
// Each canvas's rectangle is stretched over the whole picture. Objects draw in tree order
// (a parent before its children, siblings in order); an inactive object hides its subtree,
// a disabled widget hides itself. Images draw their sprite (nearest texel, fitted inside
// when aspect preservation is on) tinted by their colour, or their colour alone; texts use
// the bitmap font, a line vertically centred in the rectangle. Canvas-group alphas multiply
// down the tree; a mask clips what lies below it to its rectangle.
#pragma once

#include <memory>
#include <string>

#include "Tovra/Color.h"
#include "Tovra/Texture2D.h"

namespace screen {

class Compositor {
 public:
  // The picture, `clear` where nothing is drawn. Raises Sys::ArgumentException for a side
  // below 1 or above Texture2D::maxSize.
  static std::shared_ptr<Tovra::Texture2D> Compose(int width, int height, Tovra::Color clear);
  // Composes and writes the picture as PNG. Raises std::runtime_error when the file
  // cannot be written.
  static void WriteScreenshot(const std::string& path, int width, int height, Tovra::Color clear);
};

}  // namespace screen
