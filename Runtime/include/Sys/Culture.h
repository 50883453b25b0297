// Cultures: number and date symbols, casing and string comparison by a
// culture's rules, and the per-thread current culture.
//
//   const Sys::CultureInfo& tr = Sys::CultureInfo::GetCultureInfo("tr-tr");
//   tr.ToUpper("i");                         // "İ"
//   Sys::CultureScope scope("de-DE");        // current culture of this thread until scope ends
//   Sys::ToString(1.5);                      // "1,5" (Sys/Format.h)
//
// Conventions:
// - Culture objects come from a built-in table and live for the whole process;
//   `const CultureInfo&` / `const CultureInfo*` may be kept freely.
// - Names are matched without regard to case; Name() gives the canonical spelling
//   ("ko-KR"). A neutral name ("ko") is a culture of its own with the data of the
//   language's main region. "" is the invariant culture.
// - The culture table is built once and never changes: any thread may look
//   cultures up and keep them. The current culture is per thread. It starts as the invariant culture; the
//   host sets it (SetCurrentCulture) and tests pin it with a CultureScope.
// - Casing is the simple (one-to-one) Unicode case mapping by ICU, with the
//   Turkish and Azeri rules for i/İ and ı/I; the invariant culture keeps ı and İ.
// - Comparison is ICU collation for the culture's language (root order for the
//   invariant culture), default strength.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Sys {

struct NumberFormatInfo {
  std::string decimalSeparator;
  std::string groupSeparator;
  // Digits per group from the decimal point outwards; the last size repeats,
  // and a last size of 0 stops grouping. {3} for most cultures, {3, 2} for hi-IN.
  std::vector<int> groupSizes;
  std::string negativeSign;
  std::string positiveSign;
  std::string nanSymbol;
  std::string positiveInfinitySymbol;
  std::string negativeInfinitySymbol;
  // Decimals of "F" and "N" without a precision.
  int numberDecimalDigits = 2;
};

struct DateTimeFormatInfo {
  // Patterns of the letters yyyy, yy, MM, M, dd, d, HH, H, hh, h, mm, m, ss, s, tt and
  // literal text ('quoted' or any other character).
  std::string shortDatePattern;
  std::string longTimePattern;
  std::string amDesignator;
  std::string pmDesignator;
  // Added to the Gregorian year (543 for the Thai Buddhist calendar).
  int yearOffset = 0;
};

class CultureInfo {
 public:
  // The culture of that name. Raises ArgumentException "Culture is not supported."
  // (parameter "name") for a name the table does not hold.
  static const CultureInfo& GetCultureInfo(std::string_view name);
  // The same, answering null for an unknown name.
  static const CultureInfo* Find(std::string_view name);
  static const CultureInfo& InvariantCulture();
  // This thread's current culture.
  static const CultureInfo& CurrentCulture();
  static void SetCurrentCulture(const CultureInfo& culture);
  // Every culture of the table, the invariant one first.
  static std::vector<const CultureInfo*> GetCultures();

  // Canonical name, "" for the invariant culture.
  const std::string& Name() const { return name_; }
  // "ko" for "ko-KR"; "iv" for the invariant culture.
  const std::string& TwoLetterISOLanguageName() const { return language_; }
  bool IsNeutralCulture() const { return neutral_; }
  const NumberFormatInfo& NumberFormat() const { return number_; }
  const DateTimeFormatInfo& DateTimeFormat() const { return dateTime_; }

  // The case mapping ToLower and ToUpper apply: two cultures of one mapping case every
  // text alike, so it keys what a caller remembers of a cased text.
  enum class CaseMapping : std::uint8_t { Invariant, Default, Turkic };
  CaseMapping Casing() const;

  std::string ToLower(std::string_view s) const;
  std::string ToUpper(std::string_view s) const;
  char32_t ToLower(char32_t cp) const;
  char32_t ToUpper(char32_t cp) const;
  // <0, 0 or >0 by this culture's collation; `ignoreCase` also ignores letter case.
  int Compare(std::string_view a, std::string_view b, bool ignoreCase = false) const;

  CultureInfo(std::string name, std::string language, bool neutral, NumberFormatInfo number,
              DateTimeFormatInfo dateTime);
  CultureInfo(const CultureInfo&) = delete;
  CultureInfo& operator=(const CultureInfo&) = delete;

 private:
  std::string name_;
  std::string language_;
  bool neutral_;
  bool turkishCasing_;
  NumberFormatInfo number_;
  DateTimeFormatInfo dateTime_;
};

// Sets this thread's current culture for the scope's life and restores the previous one.
class CultureScope {
 public:
  explicit CultureScope(const CultureInfo& culture);
  // By name; raises like GetCultureInfo.
  explicit CultureScope(std::string_view name);
  ~CultureScope();
  CultureScope(const CultureScope&) = delete;
  CultureScope& operator=(const CultureScope&) = delete;

 private:
  const CultureInfo* previous_;
};

}  // namespace Sys
