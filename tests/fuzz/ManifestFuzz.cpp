// A revision's "manifest.txt".
#include "FuzzSupport.h"
#include "HotUpdateUpdater.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  // The result is dropped, so only a crash or an escaping exception fails.
  HotUpdateUpdater::ParseManifest(Utf8Text(fuzz::BytesOf(data, size)));
  return 0;
}
