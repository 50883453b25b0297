// A 5x7 pixel font for the screenshots: printable ASCII, and a hollow box for every
// other character. Each glyph sits in a cell of 6x8 pixels (a column and a row of space).
#pragma once

#include <array>
#include <cstdint>

namespace screen {

class BitmapFont {
 public:
  static constexpr int kGlyphWidth = 5;
  static constexpr int kGlyphHeight = 7;
  static constexpr int kCellWidth = 6;
  static constexpr int kCellHeight = 8;

  // Rows top first; bit 4 of a row is the leftmost pixel.
  using Glyph = std::array<std::uint8_t, kGlyphHeight>;
  static const Glyph& Get(char32_t c);
};

}  // namespace screen
