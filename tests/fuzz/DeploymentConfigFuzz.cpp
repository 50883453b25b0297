// The deployment configuration file the host names at start-up.
#include "FuzzSupport.h"
#include "Sys/Exception.h"
#include "Tovra/DeploymentConfig.h"

void fuzz::json::DeploymentConfig(const std::uint8_t* data, std::size_t size) {
  try {
    Tovra::DeploymentConfig::Load(fuzz::WriteScratch(data, size, "deployment.json"));
  } catch (const Sys::FormatException&) {
  } catch (const Sys::IOException&) {
  }
}

KETTA_FUZZ_ENTRY(fuzz::json::DeploymentConfig)
