#include "Tovra/ImageConversion.h"

#include <png.h>

#include <cstring>
#include <string>

#include "Sys/Exception.h"

namespace Tovra {
namespace {

// Frees libpng's state on every way out.
struct PngImage {
  png_image image;
  PngImage() {
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
  }
  ~PngImage() { png_image_free(&image); }
};

}  // namespace

bool ImageConversion::LoadImage(Texture2D& texture, const std::vector<std::uint8_t>& data) {
  if (data.empty() || !texture.IsAlive()) return false;
  PngImage png;
  if (!png_image_begin_read_from_memory(&png.image, data.data(), data.size())) return false;
  const auto width = png.image.width;
  const auto height = png.image.height;
  // The header alone decides: nothing is allocated for a picture beyond the limits.
  if (width < 1 || height < 1 || width > static_cast<png_uint_32>(Texture2D::maxSize) ||
      height > static_cast<png_uint_32>(Texture2D::maxSize) || static_cast<std::size_t>(width) * height > maxPixels)
    return false;
  png.image.format = PNG_FORMAT_RGBA;
  static_assert(sizeof(Color32) == 4, "libpng writes packed RGBA bytes straight into the pixels");
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  std::vector<Color32> pixels(static_cast<std::size_t>(width) * height);
  // A negative stride stores the top row last, so row 0 is the bottom one.
  if (!png_image_finish_read(&png.image, nullptr, pixels.data(), -static_cast<png_int_32>(stride), nullptr))
    return false;
  texture.Reinitialize(static_cast<int>(width), static_cast<int>(height), std::move(pixels));
  return true;
}

std::vector<std::uint8_t> ImageConversion::EncodeToPNG(const Texture2D& texture) {
  PngImage png;
  png.image.width = static_cast<png_uint_32>(texture.width());
  png.image.height = static_cast<png_uint_32>(texture.height());
  png.image.format = PNG_FORMAT_RGBA;
  const auto& pixels = texture.GetPixels32();
  static_assert(sizeof(Color32) == 4, "pixels are handed to libpng as packed RGBA bytes");
  const auto stride = -static_cast<png_int_32>(texture.width() * 4);
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&png.image, nullptr, &size, 0, pixels.data(), stride, nullptr))
    throw Sys::InvalidOperationException(std::string("PNG encoding failed: ") + png.image.message);
  std::vector<std::uint8_t> out(size);
  if (!png_image_write_to_memory(&png.image, out.data(), &size, 0, pixels.data(), stride, nullptr))
    throw Sys::InvalidOperationException(std::string("PNG encoding failed: ") + png.image.message);
  out.resize(size);
  return out;
}

}  // namespace Tovra
