#include "EnumUtil.h"

#include "Sys/Culture.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace KettaBattleLib::Detail {

bool CapitalIStaysPlain() { return Sys::CultureInfo::CurrentCulture().ToLower(U'I') == U'i'; }

std::string_view LowerCaseNameByCulture(std::string_view name, std::string& spill) {
  spill = Sys::CultureInfo::CurrentCulture().ToLower(name);
  return spill;
}

void SpinWhileEditing(const std::atomic<int32_t>& isEditing) {
  while (isEditing.load(std::memory_order_acquire) == 1) {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#endif
  }
}

}  // namespace KettaBattleLib::Detail
