// The boot configuration, "HotUpdate/bootconfig.json".
#include "FuzzSupport.h"
#include "HotUpdateUpdaterRuntime.h"

// The reader's result is dropped and nothing is caught, so an exception it lets out ends the run.
void fuzz::json::BootConfig(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  ReadBootConfig(fuzz::BytesOf(data, size));
}

KETTA_FUZZ_ENTRY(fuzz::json::BootConfig)
