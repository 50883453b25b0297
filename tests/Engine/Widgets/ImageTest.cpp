// Textures, sprites, PNG decoding and encoding, and images showing sprites.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstring>
#include <vector>

#include "ExpectRaises.h"
#include "Tovra/ImageConversion.h"
#include "Tovra/Object.h"
#include "Tovra/Scene.h"
#include "Tovra/Sprite.h"
#include "Tovra/Texture2D.h"
#include "Tovra/UI/Image.h"

using Tovra::Color32;
using Tovra::ImageConversion;
using Tovra::Rect;
using Tovra::Sprite;
using Tovra::Texture2D;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A PNG written by libpng directly, in a layout the engine's encoder never writes.
Bytes WritePng(png_uint_32 width, png_uint_32 height, png_uint_32 format, const Bytes& pixels) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = format;
  png_alloc_size_t size = 0;
  EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr));
  Bytes out(size);
  EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr));
  out.resize(size);
  return out;
}

class Textures : public ::testing::Test {
 protected:
  void TearDown() override { Tovra::Scene::Active().Clear(); }
};

TEST_F(Textures, CreateChecksTheSides) {
  auto tex = Texture2D::Create(3, 2);
  EXPECT_EQ(tex->width(), 3);
  EXPECT_EQ(tex->height(), 2);
  EXPECT_EQ(tex->GetPixels32().size(), 6u);
  EXPECT_EQ(tex->GetPixel32(2, 1), Color32(0, 0, 0, 0));
  for (auto [w, h] : {std::pair{0, 1}, {1, 0}, {-1, 4}, {Texture2D::maxSize + 1, 1}})
    EXPECT_RAISES(Texture2D::Create(w, h), Sys::ArgumentException,
                  "Texture size " + std::to_string(w) + "x" + std::to_string(h) + " is outside 1..16384 per side.");
}

TEST_F(Textures, PixelAccessOutsideRaises) {
  auto tex = Texture2D::Create(2, 2);
  EXPECT_RAISES(tex->GetPixel32(2, 0), Sys::IndexOutOfRangeException, "Pixel (2, 0) is outside the texture of 2x2.");
  EXPECT_RAISES(tex->SetPixel32(0, -1, {}), Sys::IndexOutOfRangeException,
                "Pixel (0, -1) is outside the texture of 2x2.");
}

TEST_F(Textures, EncodeThenDecodeKeepsPixelsAndOrientation) {
  auto source = Texture2D::Create(3, 2);
  source->SetPixel32(0, 0, {255, 0, 0, 255});  // bottom left
  source->SetPixel32(2, 1, {0, 0, 255, 128});  // top right, half transparent
  const Bytes png = ImageConversion::EncodeToPNG(*source);
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');

  auto tex = Texture2D::Create(2, 2);
  ASSERT_TRUE(ImageConversion::LoadImage(*tex, png));
  EXPECT_EQ(tex->width(), 3);
  EXPECT_EQ(tex->height(), 2);
  EXPECT_EQ(tex->GetPixels32(), source->GetPixels32());
}

TEST_F(Textures, DecodesOpaqueAndGreyPicturesToRgba) {
  // Rows top first, as PNG stores them: top row white, bottom row red.
  const Bytes rgb = WritePng(1, 2, PNG_FORMAT_RGB, {255, 255, 255, 255, 0, 0});
  auto tex = Texture2D::Create(2, 2);
  ASSERT_TRUE(ImageConversion::LoadImage(*tex, rgb));
  EXPECT_EQ(tex->GetPixel32(0, 0), Color32(255, 0, 0, 255));
  EXPECT_EQ(tex->GetPixel32(0, 1), Color32(255, 255, 255, 255));

  const Bytes grey = WritePng(2, 1, PNG_FORMAT_GRAY, {0, 200});
  ASSERT_TRUE(ImageConversion::LoadImage(*tex, grey));
  EXPECT_EQ(tex->width(), 2);
  EXPECT_EQ(tex->GetPixel32(1, 0), Color32(200, 200, 200, 255));
}

TEST_F(Textures, BytesThatAreNoUsablePngLeaveTheTextureAlone) {
  auto valid = ImageConversion::EncodeToPNG(*Texture2D::Create(4, 4));
  Bytes truncated(valid.begin(), valid.begin() + static_cast<long>(valid.size() / 2));
  Bytes damaged = valid;
  damaged[24] = 3;  // the header's bit depth
  const Bytes tooWide = WritePng(Texture2D::maxSize + 1, 1, PNG_FORMAT_GRAY, Bytes(Texture2D::maxSize + 1, 7));
  const std::vector<std::pair<const char*, Bytes>> cases = {{"empty", {}},
                                                            {"text", Bytes{'h', 'e', 'l', 'l', 'o'}},
                                                            {"truncated", truncated},
                                                            {"damaged", damaged},
                                                            {"too wide", tooWide}};
  for (const auto& [what, bytes] : cases) {
    auto tex = Texture2D::Create(2, 2);
    tex->SetPixel32(1, 1, {1, 2, 3, 4});
    EXPECT_FALSE(ImageConversion::LoadImage(*tex, bytes)) << what;
    EXPECT_EQ(tex->width(), 2) << what;
    EXPECT_EQ(tex->GetPixel32(1, 1), Color32(1, 2, 3, 4)) << what;
  }
}

void AppendChunk(Bytes& png, const char* type, const Bytes& data) {
  auto put32 = [&png](png_uint_32 v) {
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<std::uint8_t>(v >> shift));
  };
  put32(static_cast<png_uint_32>(data.size()));
  const std::size_t at = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  put32(static_cast<png_uint_32>(crc32(0, png.data() + at, static_cast<uInt>(png.size() - at))));
}

// A PNG whose header declares the size, with a pixel stream far too short for it.
Bytes PngDeclaring(png_uint_32 width, png_uint_32 height) {
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  Bytes header;
  for (png_uint_32 side : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) header.push_back(static_cast<std::uint8_t>(side >> shift));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "IDAT", {0x78, 0x9c, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
  AppendChunk(png, "IEND", {});
  return png;
}

TEST_F(Textures, PicturesBeyondThePixelLimitAreRefused) {
  for (auto [w, h] : {std::pair<png_uint_32, png_uint_32>{16384, 16384}, {16384, 1025}}) {
    auto tex = Texture2D::Create(2, 2);
    EXPECT_FALSE(ImageConversion::LoadImage(*tex, PngDeclaring(w, h))) << w << "x" << h;
    EXPECT_EQ(tex->width(), 2);
  }
  // A whole picture one row past the limit is refused; one at the limit decodes.
  ASSERT_EQ(std::size_t{16384} * 1024, ImageConversion::maxPixels);
  auto tex = Texture2D::Create(2, 2);
  EXPECT_FALSE(ImageConversion::LoadImage(*tex, WritePng(4096, 4097, PNG_FORMAT_GRAY, Bytes(4096 * 4097, 9))));
  EXPECT_EQ(tex->width(), 2);
  EXPECT_TRUE(ImageConversion::LoadImage(*tex, WritePng(16384, 1024, PNG_FORMAT_GRAY, Bytes(16384 * 1024, 9))));
  EXPECT_EQ(tex->width(), 16384);
  EXPECT_EQ(tex->GetPixel32(5, 5), Color32(9, 9, 9, 255));
}

TEST_F(Textures, DestroyedTextureCountsAsAbsent) {
  auto tex = Texture2D::Create(2, 2);
  Tovra::Ref<Texture2D> ref = tex;
  EXPECT_TRUE(ref);
  Tovra::Object::Destroy(tex.get());
  EXPECT_FALSE(ref);
  EXPECT_FALSE(ImageConversion::LoadImage(*tex, ImageConversion::EncodeToPNG(*Texture2D::Create(1, 1))));
}

TEST_F(Textures, SpriteCoversARectangleOfItsTexture) {
  auto tex = Texture2D::Create(8, 4);
  auto sprite = Sprite::Create(tex, Rect(0, 0, 8, 4), {0.5f, 0.5f});
  EXPECT_EQ(sprite->texture(), tex.get());
  EXPECT_EQ(sprite->rect(), Rect(0, 0, 8, 4));
  EXPECT_EQ(sprite->pivot(), Tovra::Vector2(0.5f, 0.5f));

  for (Rect outside : {Rect(0, 0, 9, 4), Rect(-1, 0, 2, 2), Rect(0, 0, 0, 4), Rect(7, 3, 2, 1)})
    EXPECT_RAISES(Sprite::Create(tex, outside, {}), Sys::ArgumentException,
                  "Sprite rectangle is empty or reaches outside the texture.", "rect");
  EXPECT_RAISES(Sprite::Create(nullptr, Rect(0, 0, 1, 1), {}), Sys::ArgumentNullException, "Value cannot be null.",
                "texture");
  Tovra::Object::Destroy(tex.get());
  EXPECT_EQ(sprite->texture(), nullptr);
  EXPECT_RAISES(Sprite::Create(tex, Rect(0, 0, 1, 1), {}), Sys::ArgumentNullException, "Value cannot be null.",
                "texture");
}

TEST_F(Textures, ImageShowsItsSpriteUntilSpriteOrTextureGoes) {
  auto go = Tovra::GameObject::Create("Logo");
  auto* image = go->AddComponent<Tovra::UI::Image>();
  EXPECT_EQ(image->color(), Tovra::Color::white());
  EXPECT_TRUE(image->enabled());
  EXPECT_FALSE(image->preserveAspect());

  auto tex = Texture2D::Create(2, 2);
  auto sprite = Sprite::Create(tex, Rect(0, 0, 2, 2), {0.5f, 0.5f});
  image->set_sprite(sprite);
  EXPECT_EQ(image->sprite(), sprite.get());
  Tovra::Object::Destroy(tex.get());
  EXPECT_EQ(image->sprite(), nullptr);

  auto other = Sprite::Create(Texture2D::Create(1, 1), Rect(0, 0, 1, 1), {});
  image->set_sprite(other);
  Tovra::Object::Destroy(other.get());
  EXPECT_EQ(image->sprite(), nullptr);
  image->set_sprite(nullptr);
  EXPECT_EQ(image->sprite(), nullptr);
}

}  // namespace
