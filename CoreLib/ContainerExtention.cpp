#include "ContainerExtention.h"
#include "Sys/Exception.h"

namespace ContainerExtention {
namespace Detail {

void ThrowNullReference() { throw Sys::NullReferenceException(); }

void ThrowListEmpty() { throw Sys::Exception("List is empty"); }

void ThrowArgumentNull(const char* paramName) { throw Sys::ArgumentNullException(paramName); }

}  // namespace Detail

int32_t Sum(const std::vector<int32_t>* list) {
  auto& target = Detail::Deref(list);
  uint32_t sum = 0;
  for (int32_t value : target) sum += static_cast<uint32_t>(value);
  return static_cast<int32_t>(sum);
}

bool ListEquals(const std::vector<int32_t>* a, const std::vector<int32_t>* b) {
  if (a == nullptr || b == nullptr) return a == b;
  return *a == *b;
}

}  // namespace ContainerExtention
