#include "EnumNameKey.h"

#include "Sys/Culture.h"

namespace KettaBattleLib::detail {

bool CapitalIStaysPlain() { return Sys::CultureInfo::CurrentCulture().ToLower(U'I') == U'i'; }

NameKey LowerCaseNameByCulture(std::string_view name, std::string& spill) {
  spill = Sys::CultureInfo::CurrentCulture().ToLower(name);
  return {spill, NameHash(spill)};
}

}  // namespace KettaBattleLib::detail
