// The splash manifest, "HotUpdate/splash/splash.json".
#include "FuzzSupport.h"
#include "HotUpdateSA.h"
#include "SplashManifest.h"

void fuzz::json::SplashManifest(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  // Whatever FromJson accepts is also written back, so ToJson meets every value the parser lets
  // through.
  if (auto manifest = ::SplashManifest::FromJson(Utf8Text(fuzz::BytesOf(data, size)))) manifest->ToJson();
}

KETTA_FUZZ_ENTRY(fuzz::json::SplashManifest)
