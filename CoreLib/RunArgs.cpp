#include "RunArgs.h"

#include <utility>

#include "Sys/Exception.h"

namespace BraskCoreLib {

RunArgs::RunArgs(std::shared_ptr<std::vector<std::string>> args) : args(std::move(args)) {}

const std::vector<std::string>& RunArgs::Args() const {
  Sys::ThrowIfNull(args);
  return *args;
}

void RunArgs::read(const std::string& key, const std::function<void(const std::string&)>& callback) const {
  // By index against the live count: the callback may change the list.
  for (std::size_t i = 0; i + 1 < Args().size(); ++i) {
    if (Args()[i] != key) continue;
    Sys::ThrowIfNull(callback);
    const std::string value = Args()[i + 1];
    callback(value);
  }
}

std::string RunArgs::getArg(const std::string& key, std::string defval) const {
  const auto& list = Args();
  for (std::size_t i = 0; i + 1 < list.size(); ++i) {
    if (list[i] == key) return list[i + 1];
  }
  return defval;
}

std::string RunArgs::getArg(int32_t n, std::string defval) const {
  const auto& list = Args();
  if (n < 0) Sys::ThrowIndexOutOfCollection("n");
  return static_cast<std::size_t>(n) < list.size() ? list[static_cast<std::size_t>(n)] : defval;
}

}  // namespace BraskCoreLib
