// A 2D texture held in memory as 32-bit RGBA pixels, rows from the bottom up (y up,
// as the widgets' coordinates run).
//
//   auto tex = Tovra::Texture2D::Create(2, 2, Tovra::TextureFormat::RGBA32, false);
//   if (Tovra::ImageConversion::LoadImage(*tex, pngBytes)) { /* tex->width() is the PNG's */ }
//   Tovra::Object::Destroy(tex.get());
//
// A texture is an engine object: Destroy makes it count as absent for Ref; its pixels go
// with its last holder.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Tovra/Color.h"
#include "Tovra/Object.h"

namespace Tovra {

enum class TextureFormat { RGBA32 };

class Texture2D final : public Object {
 public:
  // A texture of `width` x `height` transparent black pixels. Raises Sys::ArgumentException
  // when a side is below 1 or above maxSize.
  static std::shared_ptr<Texture2D> Create(int width, int height, TextureFormat format = TextureFormat::RGBA32,
                                           bool mipChain = false);

  // The largest side a texture may have.
  static constexpr int maxSize = 16384;

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }
  bool mipChain() const { return mipChain_; }

  // Row-major pixels, row 0 at the bottom; width() * height() entries.
  const std::vector<Color32>& GetPixels32() const { return pixels_; }
  // The pixel at (x, y) from the bottom left. Raises Sys::IndexOutOfRangeException outside.
  Color32 GetPixel32(int x, int y) const;
  void SetPixel32(int x, int y, Color32 c);
  // Replaces size and pixels at once (the decoder's use). Raises Sys::ArgumentException
  // when the sides are out of range or `pixels` does not hold width * height entries.
  void Reinitialize(int width, int height, std::vector<Color32> pixels);

  Texture2D(int width, int height, TextureFormat format, bool mipChain);  // use Create

 private:
  std::size_t Index(int x, int y) const;
  int width_;
  int height_;
  TextureFormat format_;
  bool mipChain_;
  std::vector<Color32> pixels_;
};

}  // namespace Tovra
