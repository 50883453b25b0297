#include "Tovra/Application.h"

namespace Tovra {
namespace {
struct Facts {
  std::string streamingAssets;
  std::string persistentData;
  std::string version;
};
Facts& State() {
  static auto* facts = new Facts();
  return *facts;
}
}  // namespace

const std::string& Application::streamingAssetsPath() { return State().streamingAssets; }
const std::string& Application::persistentDataPath() { return State().persistentData; }
const std::string& Application::version() { return State().version; }

void Application::Configure(std::string streamingAssetsPath, std::string persistentDataPath, std::string version) {
  State() = {std::move(streamingAssetsPath), std::move(persistentDataPath), std::move(version)};
}

}  // namespace Tovra
