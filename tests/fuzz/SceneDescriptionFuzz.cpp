// ketta-boot's scene description (--scene FILE): its faults are bad arguments, never crashes.
#include <stdexcept>

#include "FuzzSupport.h"
#include "Tovra/Scene.h"
#include "screen/SceneDescription.h"

void fuzz::json::SceneDescription(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  try {
    screen::BuildScene(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
  } catch (const std::runtime_error&) {
  }
  Tovra::Scene::Active().Clear();
}

KETTA_FUZZ_ENTRY(fuzz::json::SceneDescription)
