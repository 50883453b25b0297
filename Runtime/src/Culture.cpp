/*
 * Supplies a fixed set of cultures with their number and date conventions, and uses ICU for case
 * mapping and text comparison. A table built from Rows() on first use owns the cultures that
 * lookups hand out and lives as long as the process, so the current-culture pointer and the
 * collator cache can hold bare addresses. The current culture and the collators are kept per
 * thread, and a thread with no culture set falls back to the invariant one. CultureScope swaps the
 * current culture and puts the old one back when it ends.
 */
#include "Sys/Culture.h"

#include <unicode/uchar.h>
#include <unicode/ucol.h>

#include <map>
#include <memory>
#include <unordered_map>

#include "Sys/Exception.h"
#include "Sys/Text.h"

namespace Sys {
namespace {

const char* const kNbsp = "\u00A0";
const char* const kNarrowNbsp = "\u202F";
// Not-a-number as the ICU data spells it for these languages.
const char* const kNanRu = "не\u00A0число";
const char* const kNanZhHant = "非數值";

// One culture's raw data. The initializer of nan lets a row stop after yearOffset and still get
// "NaN".
struct Row {
  const char* name;
  const char* decimal;
  const char* group;
  // As in .NET, sizes count leftwards from the decimal point and the last one repeats: {3} gives
  // 1,234,567 and {3, 2} gives 12,34,567.
  std::vector<int> sizes;
  const char* shortDate;
  const char* longTime;
  const char* am;
  const char* pm;
  int yearOffset;
  const char* nan = "NaN";
};

// The cultures the system meets: the languages of its settings (with their
// neutral forms) plus the two that tests need for their rules.
const std::vector<Row>& Rows() {
  static const auto* rows = new std::vector<Row>{
      {"en-US", ".", ",", {3}, "M/d/yyyy", "h:mm:ss tt", "AM", "PM", 0},
      {"en", ".", ",", {3}, "M/d/yyyy", "h:mm:ss tt", "AM", "PM", 0},
      {"en-GB", ".", ",", {3}, "dd/MM/yyyy", "HH:mm:ss", "AM", "PM", 0},
      {"ko-KR", ".", ",", {3}, "yyyy-MM-dd", "tt h:mm:ss", "오전", "오후", 0},
      {"ko", ".", ",", {3}, "yyyy-MM-dd", "tt h:mm:ss", "오전", "오후", 0},
      {"ja-JP", ".", ",", {3}, "yyyy/MM/dd", "H:mm:ss", "午前", "午後", 0},
      {"ja", ".", ",", {3}, "yyyy/MM/dd", "H:mm:ss", "午前", "午後", 0},
      {"zh-CN", ".", ",", {3}, "yyyy/M/d", "H:mm:ss", "上午", "下午", 0},
      {"zh-Hans", ".", ",", {3}, "yyyy/M/d", "H:mm:ss", "上午", "下午", 0},
      {"zh", ".", ",", {3}, "yyyy/M/d", "H:mm:ss", "上午", "下午", 0},
      {"zh-TW", ".", ",", {3}, "yyyy/M/d", "tt hh:mm:ss", "上午", "下午", 0, kNanZhHant},
      {"zh-HK", ".", ",", {3}, "d/M/yyyy", "tt h:mm:ss", "上午", "下午", 0, kNanZhHant},
      {"zh-Hant", ".", ",", {3}, "yyyy/M/d", "tt hh:mm:ss", "上午", "下午", 0, kNanZhHant},
      {"fr-FR", ",", kNarrowNbsp, {3}, "dd/MM/yyyy", "HH:mm:ss", "AM", "PM", 0},
      {"fr", ",", kNarrowNbsp, {3}, "dd/MM/yyyy", "HH:mm:ss", "AM", "PM", 0},
      {"de-DE", ",", ".", {3}, "dd.MM.yyyy", "HH:mm:ss", "AM", "PM", 0},
      {"de", ",", ".", {3}, "dd.MM.yyyy", "HH:mm:ss", "AM", "PM", 0},
      {"hi-IN", ".", ",", {3, 2}, "dd-MM-yyyy", "HH:mm:ss", "am", "pm", 0},
      {"hi", ".", ",", {3, 2}, "dd-MM-yyyy", "HH:mm:ss", "am", "pm", 0},
      {"ru-RU", ",", kNbsp, {3}, "dd.MM.yyyy", "H:mm:ss", "AM", "PM", 0, kNanRu},
      {"ru", ",", kNbsp, {3}, "dd.MM.yyyy", "H:mm:ss", "AM", "PM", 0, kNanRu},
      {"pt-BR", ",", ".", {3}, "dd/MM/yyyy", "HH:mm:ss", "AM", "PM", 0},
      {"pt", ",", ".", {3}, "dd/MM/yyyy", "HH:mm:ss", "AM", "PM", 0},
      {"pt-PT", ",", kNbsp, {3}, "dd/MM/yyyy", "HH:mm:ss", "AM", "PM", 0},
      {"es-ES", ",", ".", {3}, "dd/MM/yyyy", "H:mm:ss", "a. m.", "p. m.", 0},
      {"es", ",", ".", {3}, "dd/MM/yyyy", "H:mm:ss", "a. m.", "p. m.", 0},
      {"th-TH", ".", ",", {3}, "d/M/yyyy", "H:mm:ss", "AM", "PM", 543},
      {"th", ".", ",", {3}, "d/M/yyyy", "H:mm:ss", "AM", "PM", 543},
      {"id-ID", ",", ".", {3}, "dd/MM/yyyy", "HH.mm.ss", "AM", "PM", 0},
      {"id", ",", ".", {3}, "dd/MM/yyyy", "HH.mm.ss", "AM", "PM", 0},
      {"tr-TR", ",", ".", {3}, "dd.MM.yyyy", "HH:mm:ss", "ÖÖ", "ÖS", 0},
      {"tr", ",", ".", {3}, "dd.MM.yyyy", "HH:mm:ss", "ÖÖ", "ÖS", 0},
  };
  return *rows;
}

// Both storing and looking up go through this, so names match whatever their case: "EN-us" finds
// "en-US".
std::string Key(std::string_view name) { return ToLowerInvariant(name); }

// The unique_ptrs keep each culture at a fixed address while the vector grows, as callers and
// byKey hold plain pointers.
struct Table {
  std::vector<std::unique_ptr<CultureInfo>> cultures;
  std::unordered_map<std::string, const CultureInfo*> byKey;
};

const Table& TheTable() {
  static const auto* table = [] {
    auto* t = new Table();
    NumberFormatInfo invariantNumber{".", ",", {3}, "-", "+", "NaN", "Infinity", "-Infinity", 2};
    DateTimeFormatInfo invariantDate{"MM/dd/yyyy", "HH:mm:ss", "AM", "PM", 0};
    // This must stay the first entry, because InvariantCulture() returns front(). Its empty name
    // is also the mark by which the casing methods recognize it.
    t->cultures.push_back(std::make_unique<CultureInfo>("", "iv", false, invariantNumber, invariantDate));
    for (const Row& r : Rows()) {
      std::string name = r.name;
      std::string language = name.substr(0, name.find('-'));
      // The script names zh-Hans and zh-Hant contain a hyphen yet name no region, so they are
      // listed by hand as neutral.
      bool neutral = name.find('-') == std::string::npos || name == "zh-Hans" || name == "zh-Hant";
      NumberFormatInfo number{r.decimal, r.group, r.sizes, "-", "+", r.nan, "∞", "-∞", 2};
      DateTimeFormatInfo date{r.shortDate, r.longTime, r.am, r.pm, r.yearOffset};
      t->cultures.push_back(std::make_unique<CultureInfo>(name, language, neutral, number, date));
    }
    for (const auto& c : t->cultures) t->byKey[Key(c->Name())] = c.get();
    return t;
  }();
  return *table;
}

// Returns a reference so that callers can both read and replace this thread's pointer. A new
// thread starts at null and does not inherit its creator's culture.
const CultureInfo*& Current() {
  thread_local const CultureInfo* current = nullptr;
  return current;
}

struct CollatorCloser {
  void operator()(UCollator* c) const { ucol_close(c); }
};

// Collators are kept per thread: one collator object is not meant to be shared
// between threads that set attributes on it.
UCollator* CollatorFor(const CultureInfo& culture, bool ignoreCase) {
  thread_local std::map<std::pair<const CultureInfo*, bool>, std::unique_ptr<UCollator, CollatorCloser>> cache;
  // ignoreCase is part of the key because it changes the collator's strength, which would
  // otherwise carry over into case-sensitive comparisons.
  auto key = std::make_pair(&culture, ignoreCase);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second.get();
  UErrorCode status = U_ZERO_ERROR;
  std::string locale = culture.Name();
  for (char& ch : locale)
    if (ch == '-') ch = '_';
  UCollator* collator = ucol_open(locale.c_str(), &status);
  if (U_FAILURE(status)) {
    // ICU calls return at once when handed a failed status, so it has to be cleared before the
    // root collator is tried.
    status = U_ZERO_ERROR;
    collator = ucol_open("", &status);
  }
  // Secondary strength ignores case but still tells accents apart: "a" equals "A" but not "á".
  if (collator && ignoreCase) ucol_setStrength(collator, UCOL_SECONDARY);
  // A null collator is cached too, so a failed open is not retried on this thread and Compare goes
  // straight to ordinal order.
  cache[key].reset(collator);
  return collator;
}

}  // namespace

// turkishCasing_ reads the member language_, since the parameter has been moved from by then;
// language_ must therefore be declared before turkishCasing_ in the class.
CultureInfo::CultureInfo(std::string name, std::string language, bool neutral, NumberFormatInfo number,
                         DateTimeFormatInfo dateTime)
    : name_(std::move(name)),
      language_(std::move(language)),
      neutral_(neutral),
      turkishCasing_(language_ == "tr" || language_ == "az"),
      number_(std::move(number)),
      dateTime_(std::move(dateTime)) {}

const CultureInfo* CultureInfo::Find(std::string_view name) {
  const auto& byKey = TheTable().byKey;
  auto it = byKey.find(Key(name));
  return it == byKey.end() ? nullptr : it->second;
}

const CultureInfo& CultureInfo::GetCultureInfo(std::string_view name) {
  if (const CultureInfo* culture = Find(name)) return *culture;
  throw ArgumentException("Culture is not supported.", "name");
}

const CultureInfo& CultureInfo::InvariantCulture() { return *TheTable().cultures.front(); }

const CultureInfo& CultureInfo::CurrentCulture() {
  const CultureInfo* current = Current();
  return current ? *current : InvariantCulture();
}

// Keeps the address only, so the culture must outlive its use on this thread; those from the table
// do.
void CultureInfo::SetCurrentCulture(const CultureInfo& culture) { Current() = &culture; }

std::vector<const CultureInfo*> CultureInfo::GetCultures() {
  std::vector<const CultureInfo*> out;
  for (const auto& c : TheTable().cultures) out.push_back(c.get());
  return out;
}

CultureInfo::CaseMapping CultureInfo::Casing() const {
  if (name_.empty()) return CaseMapping::Invariant;
  return turkishCasing_ ? CaseMapping::Turkic : CaseMapping::Default;
}

// Only the invariant culture keeps ı and İ; every other culture maps them as ICU does
// (ı -> I, İ -> i), and Turkish and Azeri also pair i with İ and I with ı.
char32_t CultureInfo::ToUpper(char32_t cp) const {
  if (name_.empty()) return ToUpperInvariant(cp);
  if (turkishCasing_ && cp == U'i') return 0x0130;
  // u_toupper maps one code point to one code point, so ß stays ß rather than growing to "SS"; the
  // string overload inherits this.
  return static_cast<char32_t>(u_toupper(static_cast<UChar32>(cp)));
}

char32_t CultureInfo::ToLower(char32_t cp) const {
  if (name_.empty()) return ToLowerInvariant(cp);
  if (turkishCasing_ && cp == U'I') return 0x0131;
  return static_cast<char32_t>(u_tolower(static_cast<UChar32>(cp)));
}

std::string CultureInfo::ToUpper(std::string_view s) const {
  if (name_.empty()) return ToUpperInvariant(s);
  return MapCodePoints(s, [this](char32_t c) { return ToUpper(c); });
}

std::string CultureInfo::ToLower(std::string_view s) const {
  if (name_.empty()) return ToLowerInvariant(s);
  return MapCodePoints(s, [this](char32_t c) { return ToLower(c); });
}

int CultureInfo::Compare(std::string_view a, std::string_view b, bool ignoreCase) const {
  UCollator* collator = CollatorFor(*this, ignoreCase);
  if (collator == nullptr) return CompareOrdinal(a, b);
  UErrorCode status = U_ZERO_ERROR;
  UCollationResult r = ucol_strcollUTF8(collator, a.data(), static_cast<int32_t>(a.size()), b.data(),
                                        static_cast<int32_t>(b.size()), &status);
  if (U_FAILURE(status)) return CompareOrdinal(a, b);
  return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

// previous_ is saved before the body replaces the pointer, and may be null, which restores the
// "none set" state. Scopes must end on the thread that began them, in reverse order.
CultureScope::CultureScope(const CultureInfo& culture) : previous_(Current()) { Current() = &culture; }

// The lookup throws before anything is swapped, so an unknown name leaves the current culture
// untouched.
CultureScope::CultureScope(std::string_view name) : CultureScope(CultureInfo::GetCultureInfo(name)) {}

CultureScope::~CultureScope() { Current() = previous_; }

}  // namespace Sys
