// Text comparers, as interface objects for code that takes a comparer:
//
//   std::sort(names.begin(), names.end(), Sys::LessBy<std::string>{&Sys::StringComparer::OrdinalIgnoreCase()});
//   Sys::StringComparer::CurrentCulture().Compare("a", "B");   // < 0
//
// Ordinal: UTF-16 code unit order. OrdinalIgnoreCase: the same after invariant
// simple upper-casing. Culture comparers use the culture's collation; equal
// texts under it hash alike (the hash is taken from the collation sort key).
// CurrentCulture() and CurrentCultureIgnoreCase() read the thread's current
// culture at every call. The comparers are immortal and stateless, so any thread
// may use them; the cache of culture comparers behind Create is locked.
#pragma once

#include <cstdint>
#include <string>

#include "Sys/Culture.h"
#include "Sys/Equality.h"

namespace Sys {

class StringComparer : public IEqualityComparer<std::string>, public IComparer<std::string> {
 public:
  static const StringComparer& Ordinal();
  static const StringComparer& OrdinalIgnoreCase();
  static const StringComparer& InvariantCulture();
  static const StringComparer& InvariantCultureIgnoreCase();
  static const StringComparer& CurrentCulture();
  static const StringComparer& CurrentCultureIgnoreCase();
  // The comparer of one culture (made once per culture and case mode).
  static const StringComparer& Create(const CultureInfo& culture, bool ignoreCase);
};

}  // namespace Sys
