#include "EnumUtil.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace KettaBattleLib::detail {

void SpinWhileEditing(const std::atomic<int32_t>& isEditing) {
  while (isEditing.load(std::memory_order_acquire) == 1) {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#endif
  }
}

}  // namespace KettaBattleLib::detail
