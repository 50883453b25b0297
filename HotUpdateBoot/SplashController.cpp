#include "SplashController.h"

#include <memory>
#include <optional>

#include "SplashManifest.h"
#include "Sys/Exception.h"
#include "Tovra/ColorUtility.h"
#include "Tovra/Debug.h"
#include "Tovra/ImageConversion.h"
#include "Tovra/Sprite.h"
#include "Tovra/Texture2D.h"
#include "Tovra/Time.h"

namespace {

float Clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

}  // namespace

void SplashController::Bind(Tovra::Ref<Tovra::UI::Image> base, Tovra::Ref<Tovra::CanvasGroup> group,
                            Tovra::Ref<Tovra::UI::Image> bg, Tovra::Ref<Tovra::UI::Image> logo) {
  baseImage = std::move(base);
  slideGroup = std::move(group);
  slideBg = std::move(bg);
  slideLogo = std::move(logo);
}

Tovra::Routine SplashController::Play(ReadSAFn readSA) {
  // The boot hosts this routine: if the splash is destroyed meanwhile, its memory must
  // still outlive the routine's frame.
  const std::shared_ptr<Tovra::Object> self = shared_from_this();
  const Tovra::Ref<Tovra::GameObject> host = gameObject();
  if (!readSA) throw Sys::ArgumentNullException("readSA");

  done_ = false;
  if (slideGroup) slideGroup->set_alpha(0);

  std::optional<Bytes> manifestBytes;
  co_yield readSA("HotUpdate/splash/splash.json", [&](std::optional<Bytes> b) { manifestBytes = std::move(b); });
  std::shared_ptr<SplashManifest> manifest;
  if (manifestBytes) manifest = SplashManifest::FromJson(Utf8Text(*manifestBytes));
  if (!manifest || manifest->slides.empty()) {
    if (baseImage) baseImage->set_enabled(false);
    done_ = true;
    co_return;
  }
  if (baseImage) baseImage->set_color(ParseColor(manifest->baseColor, Tovra::Color::black()));

  for (const SplashSlideData& slide : manifest->slides) {
    std::optional<Bytes> png;
    co_yield readSA("HotUpdate/splash/" + slide.file, [&](std::optional<Bytes> b) { png = std::move(b); });
    if (!png) {
      Tovra::Debug::LogWarning("[Splash] png 없음: " + slide.file);
      continue;
    }
    auto tex = Tovra::Texture2D::Create(2, 2, Tovra::TextureFormat::RGBA32, false);
    tex->set_name(slide.file);
    if (!Tovra::ImageConversion::LoadImage(*tex, *png)) {
      Tovra::Object::Destroy(tex.get());
      continue;
    }
    const int w = tex->width();
    const int h = tex->height();
    auto sprite = Tovra::Sprite::Create(tex, Tovra::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)),
                                        Tovra::Vector2(0.5f, 0.5f));
    if (slideBg) slideBg->set_color(ParseColor(slide.bg, Tovra::Color::black()));
    if (slideLogo) {
      slideLogo->set_sprite(sprite);
      slideLogo->set_preserveAspect(false);
      ApplyCoverSize(slideLogo->rectTransform(), w, h);
    }
    co_yield FadeGroup(0, 1, FadeSec);
    co_yield Tovra::WaitForSeconds{slide.hold < 0 ? 0.0f : slide.hold};
    co_yield FadeGroup(1, 0, FadeSec);
    if (slideLogo) slideLogo->set_sprite(nullptr);
    Tovra::Object::Destroy(sprite.get());
    Tovra::Object::Destroy(tex.get());
  }

  co_yield FadeBaseOut(FadeSec);
  // A splash object destroyed meanwhile has nothing left to hide.
  if (host) host->SetActive(false);
  done_ = true;
}

Tovra::Routine SplashController::FadeGroup(float from, float to, float sec) {
  float t = 0;
  for (;;) {
    if (!(t < sec)) {
      if (slideGroup) slideGroup->set_alpha(to);
      co_return;
    }
    t += Tovra::Time::deltaTime();
    if (slideGroup) slideGroup->set_alpha(from + Clamp01(t / sec) * (to - from));
    co_yield nullptr;
  }
}

Tovra::Routine SplashController::FadeBaseOut(float sec) {
  Tovra::UI::Image* image = baseImage.get();
  if (!image) co_return;
  // Tested once, here; a backdrop destroyed during the fade only takes harmless writes.
  const std::shared_ptr<Tovra::Object> keep = image->shared_from_this();
  const Tovra::Color start = image->color();
  float t = 0;
  for (;;) {
    if (!(t < sec)) {
      image->set_enabled(false);
      co_return;
    }
    t += Tovra::Time::deltaTime();
    image->set_color(Tovra::Color(start.r, start.g, start.b, 1 - Clamp01(t / sec)));
    co_yield nullptr;
  }
}

void SplashController::ApplyCoverSize(Tovra::RectTransform* rt, int texW, int texH) {
  if (texW <= 0 || texH <= 0 || !rt || !rt->IsAlive()) return;
  rt->set_anchorMin({0.5f, 0.5f});
  rt->set_anchorMax({0.5f, 0.5f});
  rt->set_pivot({0.5f, 0.5f});
  rt->set_anchoredPosition({0, 0});
  const Tovra::RectTransform* parent = rt->parent();
  const Tovra::Rect area = parent ? parent->rect() : rt->rect();
  const float width = area.width;
  const float height = area.height;
  if (width <= 0 || height <= 0) return;
  const float aspect = static_cast<float>(texW) / static_cast<float>(texH);
  rt->set_sizeDelta(aspect > width / height ? Tovra::Vector2(aspect * height, height)
                                            : Tovra::Vector2(width, width / aspect));
}

Tovra::Color SplashController::ParseColor(const std::string& hex, Tovra::Color fallback) {
  Tovra::Color parsed;
  return Tovra::ColorUtility::TryParseHtmlString(hex, parsed) ? parsed : fallback;
}
