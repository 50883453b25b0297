#include "ArrayExtention.h"

#include <algorithm>

namespace ArrayExtention {

Array<int32_t> SafeRemove(const Array<int32_t>& arr, int32_t val) {
  if (arr == nullptr || std::find(arr->begin(), arr->end(), val) == arr->end()) return arr;
  auto kept = std::make_shared<std::vector<int32_t>>(arr->size() - 1, 0);
  std::copy_if(arr->begin(), arr->end(), kept->begin(), [val](int32_t v) { return v != val; });
  return kept;
}

Array<int32_t> Clear() { return std::make_shared<std::vector<int32_t>>(); }

Array<int32_t> ToArray(const Array<int32_t>& vals) { return vals; }

Array<uint8_t> ToArray(const Array<uint8_t>& vals) { return vals; }

Array<int32_t> ToArray(const std::vector<std::optional<int32_t>>* vals) {
  auto& source = ContainerAccess::Deref(vals);
  auto values = std::make_shared<std::vector<int32_t>>();
  values->reserve(source.size());
  for (const auto& v : source) values->push_back(v.value_or(0));
  return values;
}

Array<int32_t> TrimZero(const std::vector<int32_t>* vals) {
  auto& source = ContainerAccess::Deref(vals);
  auto kept = std::make_shared<std::vector<int32_t>>();
  std::copy_if(source.begin(), source.end(), std::back_inserter(*kept), [](int32_t v) { return v != 0; });
  return kept;
}

}  // namespace ArrayExtention
