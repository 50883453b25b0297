#include "Tovra/HostBindings.h"

#include <map>
#include <mutex>
#include <typeindex>

#include "Sys/Exception.h"

namespace Tovra {
namespace {

struct Entry {
  std::type_index shape;
  void (*fn)();
};

struct Registry {
  std::mutex lock;
  std::map<std::string, Entry, std::less<>> entries;
};

Registry& TheRegistry() {
  static auto* registry = new Registry();
  return *registry;
}

}  // namespace

void HostBindings::RegisterErased(std::string_view qualifiedName, const std::type_info& shape, Erased fn) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> hold(registry.lock);
  registry.entries.insert_or_assign(std::string(qualifiedName), Entry{std::type_index(shape), fn});
}

HostBindings::Erased HostBindings::FindErased(std::string_view qualifiedName, const std::type_info& shape) {
  Registry& registry = TheRegistry();
  {
    std::lock_guard<std::mutex> hold(registry.lock);
    auto it = registry.entries.find(qualifiedName);
    if (it != registry.entries.end() && it->second.shape == std::type_index(shape) && it->second.fn != nullptr)
      return it->second.fn;
  }
  throw Sys::MissingMethodException("Method not found: '" + std::string(qualifiedName) + "'.");
}

}  // namespace Tovra
