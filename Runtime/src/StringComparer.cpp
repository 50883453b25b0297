#include "Sys/StringComparer.h"

#include <unicode/ucol.h>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "Sys/Text.h"

namespace Sys {
namespace {

class OrdinalComparer final : public StringComparer {
 public:
  bool Equals(const std::string& x, const std::string& y) const override { return x == y; }
  int32_t GetHashCode(const std::string& obj) const override { return DefaultHashCode(obj); }
  int Compare(const std::string& x, const std::string& y) const override { return CompareOrdinal(x, y); }
};

class OrdinalIgnoreCaseComparer final : public StringComparer {
 public:
  bool Equals(const std::string& x, const std::string& y) const override { return EqualsOrdinalIgnoreCase(x, y); }
  int32_t GetHashCode(const std::string& obj) const override { return DefaultHashCode(ToUpperInvariant(obj)); }
  int Compare(const std::string& x, const std::string& y) const override { return CompareOrdinalIgnoreCase(x, y); }
};

// The hash of the text's sort key under the culture's collation.
int32_t SortKeyHash(const CultureInfo& culture, const std::string& text, bool ignoreCase) {
  std::string locale = culture.Name();
  for (char& c : locale)
    if (c == '-') c = '_';
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UCollator, void (*)(UCollator*)> collator(ucol_open(locale.c_str(), &status), ucol_close);
  if (U_FAILURE(status) || !collator) return DefaultHashCode(text);
  if (ignoreCase) ucol_setStrength(collator.get(), UCOL_SECONDARY);
  std::u16string units = ToUtf16(text);
  std::vector<uint8_t> key(64);
  int32_t size = ucol_getSortKey(collator.get(), reinterpret_cast<const UChar*>(units.data()),
                                 static_cast<int32_t>(units.size()), key.data(), static_cast<int32_t>(key.size()));
  if (size > static_cast<int32_t>(key.size())) {
    key.resize(size);
    size = ucol_getSortKey(collator.get(), reinterpret_cast<const UChar*>(units.data()),
                           static_cast<int32_t>(units.size()), key.data(), size);
  }
  return DefaultHashCode(std::string_view(reinterpret_cast<const char*>(key.data()), size > 0 ? size : 0));
}

class CultureComparer final : public StringComparer {
 public:
  // A null culture means the thread's current culture at each call.
  CultureComparer(const CultureInfo* culture, bool ignoreCase) : culture_(culture), ignoreCase_(ignoreCase) {}
  bool Equals(const std::string& x, const std::string& y) const override { return Compare(x, y) == 0; }
  int32_t GetHashCode(const std::string& obj) const override { return SortKeyHash(Culture(), obj, ignoreCase_); }
  int Compare(const std::string& x, const std::string& y) const override {
    return Culture().Compare(x, y, ignoreCase_);
  }

 private:
  const CultureInfo& Culture() const { return culture_ ? *culture_ : CultureInfo::CurrentCulture(); }
  const CultureInfo* culture_;
  bool ignoreCase_;
};

}  // namespace

const StringComparer& StringComparer::Ordinal() {
  static const auto* c = new OrdinalComparer();
  return *c;
}

const StringComparer& StringComparer::OrdinalIgnoreCase() {
  static const auto* c = new OrdinalIgnoreCaseComparer();
  return *c;
}

const StringComparer& StringComparer::InvariantCulture() { return Create(CultureInfo::InvariantCulture(), false); }

const StringComparer& StringComparer::InvariantCultureIgnoreCase() {
  return Create(CultureInfo::InvariantCulture(), true);
}

const StringComparer& StringComparer::CurrentCulture() {
  static const auto* c = new CultureComparer(nullptr, false);
  return *c;
}

const StringComparer& StringComparer::CurrentCultureIgnoreCase() {
  static const auto* c = new CultureComparer(nullptr, true);
  return *c;
}

const StringComparer& StringComparer::Create(const CultureInfo& culture, bool ignoreCase) {
  // One comparer per culture and case mode, kept for the process (cultures are immortal too).
  static auto* lock = new std::mutex();
  static auto* made = new std::map<std::pair<const CultureInfo*, bool>, std::unique_ptr<CultureComparer>>();
  std::lock_guard<std::mutex> guard(*lock);
  auto& slot = (*made)[{&culture, ignoreCase}];
  if (!slot) slot = std::make_unique<CultureComparer>(&culture, ignoreCase);
  return *slot;
}

}  // namespace Sys
