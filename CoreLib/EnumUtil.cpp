#include "EnumUtil.h"

#include "Sys/Culture.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace KettaBattleLib::Detail {

std::string_view LowerCaseName(std::string_view name, std::string& scratch) {
  const Sys::CultureInfo& culture = Sys::CultureInfo::CurrentCulture();
  // ASCII text lower-cases letter by letter in every culture except for 'I', which
  // the Turkish rules map to a dotless i; everything else goes through the culture.
  bool plain = true;
  bool hasUpper = false;
  bool hasCapitalI = false;
  for (char c : name) {
    auto u = static_cast<unsigned char>(c);
    if (u >= 0x80) {
      plain = false;
      break;
    }
    hasUpper |= u >= 'A' && u <= 'Z';
    hasCapitalI |= u == 'I';
  }
  if (plain && hasCapitalI && culture.ToLower(U'I') != U'i') plain = false;
  if (!plain) {
    scratch = culture.ToLower(name);
    return scratch;
  }
  if (!hasUpper) return name;
  scratch.assign(name);
  for (char& c : scratch)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return scratch;
}

std::string& LookupScratch() {
  thread_local std::string scratch;
  return scratch;
}

void SpinWhileEditing(const std::atomic<int32_t>& isEditing) {
  while (isEditing.load(std::memory_order_acquire) == 1) {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#endif
  }
}

}  // namespace KettaBattleLib::Detail
