#include "Sys/RuntimeFeature.h"

#include <atomic>
#include <string>
#include <utility>

namespace Sys {

namespace {

std::atomic<bool>& DynamicCode() {
  static auto* flag = new std::atomic<bool>(false);
  return *flag;
}

}  // namespace

bool RuntimeFeature::IsDynamicCodeSupported() { return DynamicCode().load(); }
void RuntimeFeature::SetDynamicCodeSupported(bool supported) { DynamicCode().store(supported); }

DynamicMethod::DynamicMethod(std::string name, const Type* returnType)
    : name_(std::move(name)), returnType_(returnType) {
  if (!RuntimeFeature::IsDynamicCodeSupported())
    throw NotSupportedException("Operation is not supported on this platform.");
}

}  // namespace Sys
