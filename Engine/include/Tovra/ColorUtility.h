// Parsing of HTML colour notation.
//
//   Tovra::Color c;
//   if (Tovra::ColorUtility::TryParseHtmlString("#FF000080", c)) { /* red at half alpha */ }
//
// Accepted forms (letters in any case):
//   "#RGB", "#RGBA"          each digit doubled ("#F80" is "#FF8800")
//   "#RRGGBB", "#RRGGBBAA"   alpha defaults to FF
//   a colour name: red, cyan, blue, darkblue, lightblue, purple, yellow, lime, fuchsia,
//   white, silver, grey, black, orange, brown, maroon, green, olive, navy, teal,
//   aqua, magenta
// Anything else (empty text, white space, other lengths, a name without '#' that is not
// in the list) does not parse.
#pragma once

#include <string_view>

#include "Tovra/Color.h"

namespace Tovra {

class ColorUtility {
 public:
  // True with `color` set when `html` parses; false with `color` untouched otherwise.
  [[nodiscard]] static bool TryParseHtmlString(std::string_view html, Color& color);
};

}  // namespace Tovra
