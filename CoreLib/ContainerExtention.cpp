#include "ContainerExtention.h"
#include "Sys/Exception.h"

namespace ContainerExtention {
int32_t Sum(const std::vector<int32_t>* list) {
  auto& target = detail::Deref(list);
  uint32_t sum = 0;
  for (int32_t value : target) sum += static_cast<uint32_t>(value);
  return static_cast<int32_t>(sum);
}

bool ListEquals(const std::vector<int32_t>* a, const std::vector<int32_t>* b) {
  if (a == nullptr || b == nullptr) return a == b;
  return *a == *b;
}

}  // namespace ContainerExtention
