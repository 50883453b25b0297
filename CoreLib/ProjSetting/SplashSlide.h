// One slide of an edition's splash: an image, its background colour in HTML
// notation and how long it stays. Stored with the settings by the engine's
// serializer (the JSON mapper).
#pragma once

#include <string>
#include <tuple>

#include "Tovra/JsonUtility.h"

namespace BraskCoreLib::ProjSetting {

class SplashSlide {
 public:
  std::string imagePath = "";
  std::string bgColor = "";
  float holdSec = 1.2f;

  static constexpr auto JsonFields() {
    return std::tuple{TOVRA_FIELD(SplashSlide, imagePath), TOVRA_FIELD(SplashSlide, bgColor),
                      TOVRA_FIELD(SplashSlide, holdSec)};
  }
};

}  // namespace BraskCoreLib::ProjSetting
