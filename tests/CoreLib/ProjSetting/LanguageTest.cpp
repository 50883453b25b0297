/*
 * Checks the language and nationality enumerations, the record that ties a language to its culture
 * names, and the comparers that let both enumerations serve as map keys. Culture names are
 * lower-cased when the record is built, and the query is lower-cased at each call, so the current
 * culture at both moments affects a match. For that reason the tests that depend on casing set a
 * culture scope first.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ExpectRaises.h"
#include "ProjSetting/DefaultLanguage.h"
#include "ProjSetting/LanguageTypeComparer.h"
#include "ProjSetting/NationalityComparer.h"
#include "Sys/Culture.h"
#include "Sys/Reflection.h"

namespace {

using namespace CommonLib;

// The position of a name in the list is the number the member must have, so Thai at index 11 must
// be 11. Inserting a name in the middle shifts the expected number of each later one.
template <class E>
void ExpectNumbersInOrder(const std::vector<std::string>& names) {
  const Sys::Type* type = Sys::TypeOf<E>();
  EXPECT_EQ(type->GetEnumUnderlyingType()->Name(), "Int32");
  // A failed ASSERT returns from this helper only; the calling test carries on with its next
  // check.
  ASSERT_EQ(type->GetEnumNames(), names);
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(Sys::EnumName(static_cast<E>(i)), names[i]);
    EXPECT_EQ(static_cast<size_t>(Sys::ParseEnum<E>(names[i])), i);
  }
}

TEST(LanguageTypes, Enumerations) {
  // LANGUAGETYPE_MAX is an ordinary member here, numbered 14, one above Chinese_Simple.
  ExpectNumbersInOrder<LanguageType>({"None", "Korean", "English", "Chinese", "French", "German", "Indian", "Japanese",
                                      "Russian", "Portuguese", "Spanish", "Thai", "Indonesia", "Chinese_Simple",
                                      "LANGUAGETYPE_MAX"});
  // The two enumerations number the same word differently: English is 2 as a language but 13 as a
  // nationality, so a cast from one to the other gives a wrong member.
  ExpectNumbersInOrder<Nationality>(
      {"None",       "Korean",  "Philippine", "Taiwanese",  "French",   "German",    "Indian",    "Japanese", "Russian",
       "Portuguese", "Spanish", "Thai",       "Singapore",  "English",  "Malaysia",  "Indonesia", "Chinese",  "USA",
       "Canada",     "Nepal",   "Myanmar",    "Bangladesh", "SriLanka", "Australia", "Pakistan"});
  EXPECT_EQ(Sys::TypeOf<LanguageType>()->FullName(), "CommonLib.LanguageType");
}

TEST(DefaultLanguage, StoresLowerCasedNames) {
  Sys::CultureScope invariant("");
  DefaultLanguage korean(LanguageType::Korean, {"ko-KR", "ko"});
  EXPECT_EQ(korean.language, LanguageType::Korean);
  EXPECT_EQ(korean.defaultCultures, (std::vector<std::string>{"ko-kr", "ko"}));
  EXPECT_EQ(korean.GetDefaultCulture(), "ko-kr");

  DefaultLanguage none(LanguageType::None, std::vector<std::string>{});
  EXPECT_EQ(none.GetDefaultCulture(), std::nullopt);
  EXPECT_FALSE(none.ContainsCulture("ko"));
  // With no entries there is nothing to compare, so even a null query gives false. Once the list
  // has an entry, a null query raises, as AbsentNames shows.
  EXPECT_FALSE(none.ContainsCulture(nullptr));
}

TEST(DefaultLanguage, LowerCasesInTheCurrentCulture) {
  Sys::CultureScope turkish("tr-TR");
  DefaultLanguage indonesian(LanguageType::Indonesia, {"ID-ID"});
  EXPECT_EQ(indonesian.defaultCultures, (std::vector<std::string>{"ıd-ıd"}));
  EXPECT_TRUE(indonesian.ContainsCulture("ID-ID"));  // both sides lower-cased alike
  // The stored names do not change with the culture. The query now becomes "id-id", which does not
  // contain "ıd-ıd", so the same call that matched above fails.
  Sys::CultureScope invariant("");
  EXPECT_FALSE(indonesian.ContainsCulture("ID-ID"));
}

TEST(DefaultLanguage, ContainsCultureBySubstring) {
  Sys::CultureScope invariant("");
  struct Case {
    std::vector<std::string> entries;
    const char* query;
    bool contains;
  };
  // The lower-cased query must contain an entry, not the other way round. "KO" becomes "ko", which
  // holds the entry "ko" but not "ko-kr", so the second row is false.
  const Case cases[] = {
      {{"ko-KR", "ko"}, "KO", true},
      {{"ko-KR"}, "KO", false},
      {{"ko"}, "kok-IN", true},  // a substring, not a language match
      {{"zh"}, "zh-TW", true},
      {{"zh"}, "ZH-hans", true},
      {{"zh-tw"}, "zh", false},  // the query is the longer side
      {{"tw"}, "zh-TW", true},
      {{""}, "anything", true},  // an empty entry matches everything
      {{""}, "", true},
      {{"en"}, "", false},
  };
  for (const Case& c : cases) {
    DefaultLanguage language(LanguageType::English, c.entries);
    EXPECT_EQ(language.ContainsCulture(c.query), c.contains) << testing::PrintToString(c.entries) << " " << c.query;
  }
}

TEST(DefaultLanguage, AbsentNames) {
  const char* nullRef = "Object reference not set to an instance of an object.";
  EXPECT_RAISES(DefaultLanguage(LanguageType::Korean, nullptr), Sys::ArgumentNullException, "Value cannot be null.",
                "defaultCultureNames");
  // A null list and a null name inside a list fail differently: the first raises an argument error
  // that names the parameter, the second a null reference error, both during construction.
  std::vector<std::optional<std::string>> withNull{"ko", std::nullopt};
  EXPECT_RAISES(DefaultLanguage(LanguageType::Korean, &withNull), Sys::NullReferenceException, nullRef);
  std::vector<std::optional<std::string>> names{"ko-KR"};
  DefaultLanguage korean(LanguageType::Korean, &names);
  EXPECT_EQ(korean.defaultCultures, (std::vector<std::string>{"ko-kr"}));
  EXPECT_RAISES(korean.ContainsCulture(nullptr), Sys::NullReferenceException, nullRef);
}

TEST(LanguageComparers, EqualityAndHashByNumber) {
  LanguageTypeComparer languages;
  const Sys::IEqualityComparer<LanguageType>& asInterface = languages;
  EXPECT_TRUE(asInterface.Equals(LanguageType::Thai, LanguageType::Thai));
  EXPECT_FALSE(asInterface.Equals(LanguageType::Thai, LanguageType::English));
  EXPECT_EQ(asInterface.GetHashCode(LanguageType::Chinese_Simple), 13);
  // The hash is the signed number itself, so a value outside the enumeration, even a negative one,
  // passes through unchanged.
  EXPECT_EQ(asInterface.GetHashCode(static_cast<LanguageType>(-4)), -4);

  NationalityComparer nations;
  EXPECT_TRUE(nations.Equals(Nationality::English, static_cast<Nationality>(13)));
  EXPECT_EQ(nations.GetHashCode(Nationality::Pakistan), 24);

  // The comparer fills both the hash and the equality slot of the map, so it must be callable with
  // one key and with two.
  std::unordered_map<LanguageType, int, LanguageTypeComparer, LanguageTypeComparer> byLanguage;
  byLanguage[LanguageType::Korean] = 1;
  byLanguage[LanguageType::English] = 2;
  // Finds the existing Korean entry, giving 1 + 10 = 11 and leaving two entries.
  byLanguage[LanguageType::Korean] += 10;
  EXPECT_EQ(byLanguage.size(), 2u);
  EXPECT_EQ(byLanguage.at(LanguageType::Korean), 11);
  std::unordered_map<Nationality, int, NationalityComparer, NationalityComparer> byNation{{Nationality::USA, 1}};
  EXPECT_EQ(byNation.count(Nationality::USA), 1u);
  // The comparers are usable through the runtime's comparer adaptors too.
  Sys::HasherBy<LanguageType> hasher{&languages};
  EXPECT_EQ(hasher(LanguageType::Thai), 11u);
}

}  // namespace
