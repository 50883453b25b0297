// Writes the demo splash pictures as PNG files into the folder given as the only argument:
//   logo_wide.png   480 x 160, opaque: a banner with a gold disc at its centre
//   art_tall.png    180 x 320, opaque: a vertical sunset with stripes
//   badge_alpha.png 200 x 200, a soft-edged disc on a transparent ground
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "Tovra/ImageConversion.h"
#include "Tovra/Texture2D.h"

namespace {

using Shader = std::function<Tovra::Color(float u, float v)>;  // u, v in 0..1, v up

bool Write(const std::string& dir, const char* name, int w, int h, const Shader& shade) {
  auto tex = Tovra::Texture2D::Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      tex->SetPixel32(x, y, shade((x + 0.5f) / static_cast<float>(w), (y + 0.5f) / static_cast<float>(h)));
  const auto png = Tovra::ImageConversion::EncodeToPNG(*tex);
  std::ofstream out(dir + "/" + name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  if (out.flush()) return true;
  std::fprintf(stderr, "splash-pictures: cannot write %s/%s\n", dir.c_str(), name);
  return false;
}

Tovra::Color Mix(Tovra::Color a, Tovra::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The gold of the wide logo's centre disc (#FFD23F).
const Tovra::Color kGold(1.0f, 210 / 255.0f, 63 / 255.0f, 1);

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: splash-pictures OUTPUT_DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  bool ok = Write(dir, "logo_wide.png", 480, 160, [](float u, float v) {
    const float dx = (u - 0.5f) * 3, dy = v - 0.5f;  // the picture is three times wider than high
    const float r = std::sqrt(dx * dx + dy * dy);
    if (r < 0.3f) return kGold;
    if (r < 0.34f) return Tovra::Color(1, 1, 1, 1);
    return Mix(Tovra::Color(0.05f, 0.45f, 0.5f, 1), Tovra::Color(0.08f, 0.12f, 0.35f, 1), u);
  });
  ok = Write(dir, "art_tall.png", 180, 320,
             [](float u, float v) {
               Tovra::Color sky = Mix(Tovra::Color(0.95f, 0.55f, 0.2f, 1), Tovra::Color(0.35f, 0.15f, 0.45f, 1), v);
               if (static_cast<int>(v * 24) % 4 == 0) sky = Mix(sky, Tovra::Color(0.1f, 0.05f, 0.15f, 1), 0.5f);
               (void)u;
               return sky;
             }) &&
       ok;
  ok = Write(dir, "badge_alpha.png", 200, 200,
             [](float u, float v) {
               const float dx = u - 0.5f, dy = v - 0.5f;
               const float r = std::sqrt(dx * dx + dy * dy);
               const float edge = std::fmin(std::fmax((0.45f - r) / 0.03f, 0.0f), 1.0f);  // soft rim, clear outside
               const Tovra::Color inner = r < 0.25f ? Tovra::Color(1, 1, 1, 0.6f) : Tovra::Color(0.9f, 0.25f, 0.3f, 1);
               return Tovra::Color(inner.r, inner.g, inner.b, inner.a * edge);
             }) &&
       ok;
  return ok ? 0 : 1;
}
