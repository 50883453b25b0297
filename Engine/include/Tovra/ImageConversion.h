// PNG decoding into textures and encoding of textures as PNG (libpng, simplified API).
//
//   auto tex = Tovra::Texture2D::Create(2, 2);
//   bool ok = Tovra::ImageConversion::LoadImage(*tex, bytes);   // tex takes the picture's size
//   std::vector<std::uint8_t> png = Tovra::ImageConversion::EncodeToPNG(*tex);
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Tovra/Texture2D.h"

namespace Tovra {

class ImageConversion {
 public:
  // Decodes PNG `data` into `texture` as 32-bit RGBA (any PNG colour type; alpha 255
  // where the picture has none); the texture takes the picture's size. Answers false and
  // leaves the texture unchanged when the bytes are not a PNG, are damaged, or their header
  // declares a side above Texture2D::maxSize or more than maxPixels pixels (refused before
  // any pixel memory is allocated).
  static bool LoadImage(Texture2D& texture, const std::vector<std::uint8_t>& data);
  // 4096 x 4096: 64 MiB of RGBA pixels.
  static constexpr std::size_t maxPixels = std::size_t{1} << 24;
  // The texture as an 8-bit RGBA PNG. Raises Sys::InvalidOperationException when libpng fails.
  static std::vector<std::uint8_t> EncodeToPNG(const Texture2D& texture);
};

}  // namespace Tovra
