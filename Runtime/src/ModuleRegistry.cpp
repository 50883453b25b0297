#include <dlfcn.h>

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Sys/Module.h"

namespace Sys {

ModuleRegistry& ModuleRegistry::Instance() {
  static auto* registry = new ModuleRegistry();
  return *registry;
}

void ModuleRegistry::Add(std::shared_ptr<Module> module) {
  std::lock_guard<std::mutex> guard(mutex_);
  modules_.push_back(std::move(module));
}

std::vector<std::shared_ptr<Module>> ModuleRegistry::Modules() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return modules_;
}

std::shared_ptr<Module> ModuleRegistry::FindBySimpleName(const std::string& simpleName) const {
  std::lock_guard<std::mutex> guard(mutex_);
  for (auto it = modules_.rbegin(); it != modules_.rend(); ++it)
    if ((*it)->SimpleName() == simpleName) return *it;
  return nullptr;
}

std::shared_ptr<Module> ModuleRegistry::ModuleOfAddress(const void* codeAddress) const {
  Dl_info info{};
  if (codeAddress == nullptr || dladdr(codeAddress, &info) == 0) return nullptr;
  std::lock_guard<std::mutex> guard(mutex_);
  for (auto it = modules_.rbegin(); it != modules_.rend(); ++it)
    if ((*it)->CodeBase() == info.dli_fbase) return *it;
  return nullptr;
}

void ModuleRegistry::ResetForTests() {
  std::lock_guard<std::mutex> guard(mutex_);
  modules_.clear();
}

}  // namespace Sys
