// A language and the culture names under which a device may report it.
//
//   CommonLib::DefaultLanguage korean(LanguageType::Korean, {"ko-KR", "ko"});
//   korean.defaultCultures;            // {"ko-kr", "ko"}
//   korean.ContainsCulture("KO");      // true, through "ko"
//   korean.GetDefaultCulture();        // "ko-kr"
//
// Names are lower-cased by the current culture's rules.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ProjSetting/LanguageType.h"
#include "StringExtention.h"

namespace CommonLib {

class DefaultLanguage {
 public:
  // Stores `language` and each name lower-cased, in order. Raises
  // ArgumentNullException (parameter "defaultCultureNames") for a null array and
  // NullReferenceException for a null name in it.
  DefaultLanguage(LanguageType language, const std::vector<std::optional<std::string>>* defaultCultureNames);
  DefaultLanguage(LanguageType language, const std::vector<std::string>& defaultCultureNames);

  // True when some entry occurs in `cultureName` lower-cased (ordinal substring
  // test, the query being the longer side: "zh" matches "zh-TW", "zh-tw" does not
  // match "zh"; an empty entry matches every query). False without entries, also
  // for a null query; with entries a null query raises NullReferenceException.
  bool ContainsCulture(StringExtention::TextArg cultureName) const;
  // The first entry; absent when there is none.
  std::optional<std::string> GetDefaultCulture() const;

  LanguageType language;
  // Lower-cased culture names; the first is the language's default culture.
  std::vector<std::string> defaultCultures;
};

}  // namespace CommonLib
