// The build-code document in its older plain-text form.
#include "FuzzSupport.h"
#include "HotUpdateUpdater.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  (void)HotUpdateUpdater::ParseDllRevision(Utf8Text(fuzz::BytesOf(data, size)));
  return 0;
}
