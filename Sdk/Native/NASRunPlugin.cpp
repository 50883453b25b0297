#include "Native/NASRunPlugin.h"

namespace Nas {

NASRunPlugin::NASRunPlugin() : pluginClass(PluginClassName) {}

const std::shared_ptr<NASRunPlugin>& NASRunPlugin::Instance() {
  static auto* instance = new std::shared_ptr<NASRunPlugin>(std::make_shared<NASRunPlugin>());
  return *instance;
}

void NASRunPlugin::run(const std::optional<std::string>& adKey) {
  std::vector<Sys::Object> args(1);
  if (adKey) args[0] = *adKey;
  pluginClass.CallStatic("run", std::move(args));
}

}  // namespace Nas
