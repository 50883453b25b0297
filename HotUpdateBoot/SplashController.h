// Plays the splash sequence of the boot scene: the backdrop in its base colour, then each
// slide of "HotUpdate/splash/splash.json" (picture over a coloured background, faded in,
// held, faded out), then the backdrop fades out and the splash object hides itself.
//
//   splash->Bind(baseImage, slideGroup, slideBg, slideLogo);   // whoever builds the scene
//   boot->StartCoroutine(splash->Play(&HotUpdateSA::Read));    // the boot hosts it
//
// Any widget may be left unset or be destroyed meanwhile; the sequence skips it.
#pragma once

#include <string>

#include "HotUpdateSA.h"
#include "Tovra/Behaviour.h"
#include "Tovra/CanvasGroup.h"
#include "Tovra/Color.h"
#include "Tovra/RectTransform.h"
#include "Tovra/UI/Image.h"

class SplashController : public Tovra::Behaviour {
 public:
  // The scene's widgets (what the editor stores in the serialized fields). For the fades
  // to show, `slideBg` and `slideLogo` lie below the object of `slideGroup`.
  void Bind(Tovra::Ref<Tovra::UI::Image> baseImage, Tovra::Ref<Tovra::CanvasGroup> slideGroup,
            Tovra::Ref<Tovra::UI::Image> slideBg, Tovra::Ref<Tovra::UI::Image> slideLogo);

  // Plays the slides, reading files through `readSA`. The routine may be hosted by
  // another component; it keeps this one's memory for its whole run. Raises
  // Sys::ArgumentNullException ("readSA") in its first step when `readSA` is empty.
  Tovra::Routine Play(ReadSAFn readSA);
  // False until a Play has finished; false again when a Play starts.
  bool Done() const { return done_; }

 private:
  static constexpr float FadeSec = 0.4f;

  Tovra::Routine FadeGroup(float from, float to, float sec);
  Tovra::Routine FadeBaseOut(float sec);
  // Sizes `rt` to cover its parent's rectangle (or its own) with the picture's aspect.
  static void ApplyCoverSize(Tovra::RectTransform* rt, int texW, int texH);
  [[nodiscard]] static Tovra::Color ParseColor(const std::string& hex, Tovra::Color fallback);

  Tovra::Ref<Tovra::UI::Image> baseImage;
  Tovra::Ref<Tovra::CanvasGroup> slideGroup;
  Tovra::Ref<Tovra::UI::Image> slideBg;
  Tovra::Ref<Tovra::UI::Image> slideLogo;
  bool done_ = false;
};
