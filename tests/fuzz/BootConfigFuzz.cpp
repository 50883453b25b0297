// The boot configuration, "HotUpdate/bootconfig.json".
#include "FuzzSupport.h"
#include "HotUpdateUpdaterRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  ReadBootConfig(fuzz::BytesOf(data, size));
  return 0;
}
