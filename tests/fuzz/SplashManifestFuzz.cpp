// The splash manifest, "HotUpdate/splash/splash.json".
#include "FuzzSupport.h"
#include "HotUpdateSA.h"
#include "SplashManifest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  if (auto manifest = SplashManifest::FromJson(Utf8Text(fuzz::BytesOf(data, size)))) manifest->ToJson();
  return 0;
}
