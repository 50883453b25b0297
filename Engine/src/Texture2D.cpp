#include "Tovra/Texture2D.h"

#include <string>

#include "Sys/Exception.h"

namespace Tovra {
namespace {

void CheckSides(int width, int height) {
  if (width < 1 || height < 1 || width > Texture2D::maxSize || height > Texture2D::maxSize)
    throw Sys::ArgumentException("Texture size " + std::to_string(width) + "x" + std::to_string(height) +
                                 " is outside 1.." + std::to_string(Texture2D::maxSize) + " per side.");
}

}  // namespace

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, TextureFormat format, bool mipChain) {
  CheckSides(width, height);
  return std::make_shared<Texture2D>(width, height, format, mipChain);
}

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : width_(width),
      height_(height),
      format_(format),
      mipChain_(mipChain),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

std::size_t Texture2D::Index(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_)
    throw Sys::IndexOutOfRangeException("Pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                        ") is outside the texture of " + std::to_string(width_) + "x" +
                                        std::to_string(height_) + ".");
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
}

Color32 Texture2D::GetPixel32(int x, int y) const { return pixels_[Index(x, y)]; }
void Texture2D::SetPixel32(int x, int y, Color32 c) { pixels_[Index(x, y)] = c; }

void Texture2D::Reinitialize(int width, int height, std::vector<Color32> pixels) {
  CheckSides(width, height);
  if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    throw Sys::ArgumentException("Pixel count " + std::to_string(pixels.size()) + " does not match " +
                                 std::to_string(width) + "x" + std::to_string(height) + ".");
  width_ = width;
  height_ = height;
  pixels_ = std::move(pixels);
}

}  // namespace Tovra
