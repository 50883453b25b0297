#include "Compositor.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "BitmapFont.h"
#include "Sys/Text.h"
#include "Tovra/Canvas.h"
#include "Tovra/CanvasGroup.h"
#include "Tovra/ImageConversion.h"
#include "Tovra/Scene.h"
#include "Tovra/UI/Image.h"
#include "Tovra/UI/RectMask2D.h"
#include "Tovra/UI/Text.h"

namespace screen {
namespace {

float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

// A rectangle in picture pixels, y down from the top edge.
struct Box {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  Box Intersect(const Box& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
};

// The pixels whose centres lie in [a, b), within 0..limit; non-finite bounds cover nothing.
std::pair<int, int> Pixels(double a, double b, int limit) {
  if (!std::isfinite(a) || !std::isfinite(b)) return {0, 0};
  const double lo = std::clamp(std::ceil(a - 0.5), 0.0, static_cast<double>(limit));
  const double hi = std::clamp(std::ceil(b - 0.5), 0.0, static_cast<double>(limit));
  return {static_cast<int>(lo), static_cast<int>(hi)};
}

class Canvas {
 public:
  Canvas(int width, int height, Tovra::Color clear)
      : width_(width), height_(height), rgb_(std::size_t{3} * width * height) {
    for (std::size_t i = 0; i < rgb_.size(); i += 3) {
      rgb_[i] = clear.r;
      rgb_[i + 1] = clear.g;
      rgb_[i + 2] = clear.b;
    }
  }

  void DrawRoot(Tovra::GameObject& root) {
    auto* rt = root.GetComponent<Tovra::RectTransform>();
    if (!rt) return;
    area_ = rt->rootRect();
    if (!(area_.width > 0) || !(area_.height > 0)) return;
    Draw(root, 1.0f, Box{0, 0, static_cast<double>(width_), static_cast<double>(height_)});
  }

  std::shared_ptr<Tovra::Texture2D> ToTexture() const {
    auto tex = Tovra::Texture2D::Create(width_, height_);
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        const std::size_t i = 3 * (static_cast<std::size_t>(y) * width_ + x);
        tex->SetPixel32(x, height_ - 1 - y, Tovra::Color32(Tovra::Color(rgb_[i], rgb_[i + 1], rgb_[i + 2], 1)));
      }
    return tex;
  }

 private:
  void Draw(Tovra::GameObject& go, float alpha, Box clip) {
    if (!go.activeSelf()) return;
    if (auto* group = go.GetComponent<Tovra::CanvasGroup>()) alpha *= Clamp01(group->alpha());
    auto* rt = go.GetComponent<Tovra::RectTransform>();
    if (rt) {
      for (const auto& c : go.components()) {
        if (!c->IsAlive()) continue;
        if (auto* image = dynamic_cast<Tovra::UI::Image*>(c.get()); image && image->enabled())
          DrawImage(*image, ToBox(*rt), alpha, clip);
        else if (auto* text = dynamic_cast<Tovra::UI::Text*>(c.get()); text && text->enabled())
          DrawText(*text, ToBox(*rt), alpha, clip);
      }
      if (auto* mask = go.GetComponent<Tovra::UI::RectMask2D>(); mask && mask->enabled())
        clip = clip.Intersect(ToBox(*rt));
    }
    // Copy: nothing here changes the tree, but a child list must not be walked while it could.
    const auto children = go.children();
    for (const auto& child : children)
      if (child->IsAlive()) Draw(*child, alpha, clip);
  }

  Box ToBox(const Tovra::RectTransform& rt) const {
    const Tovra::Rect r = rt.rootRect();
    const double sx = width_ / static_cast<double>(area_.width);
    const double sy = height_ / static_cast<double>(area_.height);
    return {(r.xMin() - area_.xMin()) * sx, (area_.yMax() - r.yMax()) * sy, (r.xMax() - area_.xMin()) * sx,
            (area_.yMax() - r.yMin()) * sy};
  }

  void Blend(int x, int y, float r, float g, float b, float a) {
    if (!(a > 0)) return;
    a = std::min(a, 1.0f);
    const std::size_t i = 3 * (static_cast<std::size_t>(y) * width_ + x);
    rgb_[i] += (r - rgb_[i]) * a;
    rgb_[i + 1] += (g - rgb_[i + 1]) * a;
    rgb_[i + 2] += (b - rgb_[i + 2]) * a;
  }

  void DrawImage(const Tovra::UI::Image& image, Box box, float alpha, const Box& clip) {
    const Tovra::Color tint = image.color();
    const Tovra::Sprite* sprite = image.sprite();
    if (!sprite) {
      Fill(box.Intersect(clip), tint.r, tint.g, tint.b, Clamp01(tint.a) * alpha);
      return;
    }
    const Tovra::Rect src = sprite->rect();
    if (image.preserveAspect()) {
      const double aspect = src.width / static_cast<double>(src.height);
      const double w = box.x1 - box.x0, h = box.y1 - box.y0;
      if (w / h > aspect) {
        const double fit = h * aspect;
        box.x0 += (w - fit) / 2;
        box.x1 = box.x0 + fit;
      } else {
        const double fit = w / aspect;
        box.y0 += (h - fit) / 2;
        box.y1 = box.y0 + fit;
      }
    }
    const Tovra::Texture2D& tex = *sprite->texture();
    const Box area = box.Intersect(clip);
    const auto [xa, xb] = Pixels(area.x0, area.x1, width_);
    const auto [ya, yb] = Pixels(area.y0, area.y1, height_);
    const double w = box.x1 - box.x0, h = box.y1 - box.y0;
    if (!(w > 0) || !(h > 0)) return;
    for (int y = ya; y < yb; ++y) {
      const double v = (y + 0.5 - box.y0) / h;  // 0 at the top edge
      const int row = Texel(src.y + src.height * (1 - v), tex.height());
      for (int x = xa; x < xb; ++x) {
        const int col = Texel(src.x + src.width * ((x + 0.5 - box.x0) / w), tex.width());
        const Tovra::Color texel = tex.GetPixel32(col, row);
        Blend(x, y, texel.r * tint.r, texel.g * tint.g, texel.b * tint.b, texel.a * Clamp01(tint.a) * alpha);
      }
    }
  }

  static int Texel(double at, int size) {
    const double t = std::floor(at);
    return static_cast<int>(std::clamp(std::isfinite(t) ? t : 0.0, 0.0, static_cast<double>(size - 1)));
  }

  void Fill(const Box& area, float r, float g, float b, float a) {
    const auto [xa, xb] = Pixels(area.x0, area.x1, width_);
    const auto [ya, yb] = Pixels(area.y0, area.y1, height_);
    for (int y = ya; y < yb; ++y)
      for (int x = xa; x < xb; ++x) Blend(x, y, r, g, b, a);
  }

  void DrawText(const Tovra::UI::Text& text, const Box& box, float alpha, const Box& clip) {
    std::vector<char32_t> chars;
    const std::string& s = text.text();
    for (std::size_t at = 0; at < s.size();) chars.push_back(Sys::DecodeUtf8(s, at));
    if (chars.empty()) return;
    const double sy = height_ / static_cast<double>(area_.height);
    const double wanted = std::round(text.fontSize() * sy / BitmapFont::kCellHeight);
    const int scale = static_cast<int>(std::clamp(std::isfinite(wanted) ? wanted : 1.0, 1.0, 64.0));
    const double lineW = static_cast<double>(chars.size()) * BitmapFont::kCellWidth * scale - scale;
    const double lineH = static_cast<double>(BitmapFont::kGlyphHeight) * scale;
    double x = box.x0;
    if (text.alignment() == Tovra::UI::TextAlignment::Center) x = (box.x0 + box.x1 - lineW) / 2;
    if (text.alignment() == Tovra::UI::TextAlignment::Right) x = box.x1 - lineW;
    const double y = std::floor((box.y0 + box.y1 - lineH) / 2);
    x = std::floor(x);
    const Tovra::Color c = text.color();
    const float a = Clamp01(c.a) * alpha;
    for (char32_t ch : chars) {
      const auto& glyph = BitmapFont::Get(ch);
      for (int row = 0; row < BitmapFont::kGlyphHeight; ++row)
        for (int col = 0; col < BitmapFont::kGlyphWidth; ++col)
          if (glyph[row] & (1u << (BitmapFont::kGlyphWidth - 1 - col))) {
            const Box dot{x + col * scale, y + row * scale, x + (col + 1) * scale, y + (row + 1) * scale};
            Fill(dot.Intersect(clip), c.r, c.g, c.b, a);
          }
      x += BitmapFont::kCellWidth * scale;
    }
  }

  int width_;
  int height_;
  std::vector<float> rgb_;  // rows from the top
  Tovra::Rect area_;
};

}  // namespace

std::shared_ptr<Tovra::Texture2D> Compositor::Compose(int width, int height, Tovra::Color clear) {
  Tovra::Texture2D::Create(width, height);  // checks the sides before anything is allocated here
  Canvas canvas(width, height, clear);
  const auto roots = Tovra::Scene::Active().roots();
  for (const auto& root : roots)
    if (root->IsAlive() && root->GetComponent<Tovra::Canvas>()) canvas.DrawRoot(*root);
  return canvas.ToTexture();
}

void Compositor::WriteScreenshot(const std::string& path, int width, int height, Tovra::Color clear) {
  const auto png = Tovra::ImageConversion::EncodeToPNG(*Compose(width, height, clear));
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  if (!out.flush()) throw std::runtime_error("could not write the screenshot '" + path + "'");
}

}  // namespace screen
