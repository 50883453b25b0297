// The record of "HotUpdate/splash/splash.json": a backdrop colour and the slides in play
// order. Colours are HTML colour texts; pictures are PNG files in "HotUpdate/splash/".
//
//   {"baseColor":"#101820","slides":[{"file":"logo.png","bg":"#FFFFFF","hold":1.5}]}
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "Tovra/JsonUtility.h"

class SplashSlideData {
 public:
  std::string file;
  std::string bg;
  float hold = 0;

  static constexpr auto JsonFields() {
    return std::tuple{TOVRA_FIELD(SplashSlideData, file), TOVRA_FIELD(SplashSlideData, bg),
                      TOVRA_FIELD(SplashSlideData, hold)};
  }
};

class SplashManifest {
 public:
  std::string baseColor;
  std::vector<SplashSlideData> slides;

  // The mapped record; none for empty or missing text and for any mapping error (no log).
  static std::shared_ptr<SplashManifest> FromJson(const std::optional<std::string>& json);
  // The record's compact JSON text.
  std::string ToJson() const;

  static constexpr auto JsonFields() {
    return std::tuple{TOVRA_FIELD(SplashManifest, baseColor), TOVRA_FIELD(SplashManifest, slides)};
  }
};
