#include "ProjSetting/DefaultLanguage.h"

#include <type_traits>

#include "Sys/Culture.h"
#include "Sys/Exception.h"

namespace CommonLib {

namespace {

// Each name lower-cased by the current culture; a null name raises NullReferenceException.
template <class Name>
std::vector<std::string> LowerAll(const std::vector<Name>& names) {
  const Sys::CultureInfo& culture = Sys::CultureInfo::CurrentCulture();
  std::vector<std::string> lowered;
  lowered.reserve(names.size());
  for (const Name& name : names) {
    if constexpr (std::is_same_v<Name, std::string>) {
      lowered.push_back(culture.ToLower(name));
    } else {
      if (!name.has_value()) throw Sys::NullReferenceException();
      lowered.push_back(culture.ToLower(*name));
    }
  }
  return lowered;
}

}  // namespace

DefaultLanguage::DefaultLanguage(LanguageType language,
                                 const std::vector<std::optional<std::string>>* defaultCultureNames)
    : language(language) {
  if (defaultCultureNames == nullptr) throw Sys::ArgumentNullException("defaultCultureNames");
  defaultCultures = LowerAll(*defaultCultureNames);
}

DefaultLanguage::DefaultLanguage(LanguageType language, const std::vector<std::string>& defaultCultureNames)
    : language(language), defaultCultures(LowerAll(defaultCultureNames)) {}

bool DefaultLanguage::ContainsCulture(StringExtention::TextArg cultureName) const {
  if (defaultCultures.empty()) return false;
  if (cultureName.IsNull()) throw Sys::NullReferenceException();
  const std::string lowered = Sys::CultureInfo::CurrentCulture().ToLower(cultureName.View());
  for (const std::string& entry : defaultCultures)
    if (lowered.find(entry) != std::string::npos) return true;
  return false;
}

std::optional<std::string> DefaultLanguage::GetDefaultCulture() const {
  if (defaultCultures.empty()) return std::nullopt;
  return defaultCultures.front();
}

}  // namespace CommonLib
