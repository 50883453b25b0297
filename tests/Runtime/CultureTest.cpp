#include <gtest/gtest.h>

#include <thread>

#include "ExpectRaises.h"
#include "Sys/Culture.h"
#include "Sys/Text.h"

namespace {

using Sys::CultureInfo;

TEST(CultureTest, NamesAreCaseInsensitiveAndCanonical) {
  EXPECT_EQ(CultureInfo::GetCultureInfo("ko-kr").Name(), "ko-KR");
  EXPECT_EQ(&CultureInfo::GetCultureInfo("KO-KR"), &CultureInfo::GetCultureInfo("ko-KR"));
  EXPECT_TRUE(CultureInfo::GetCultureInfo("ko").IsNeutralCulture());
  EXPECT_FALSE(CultureInfo::GetCultureInfo("ko-KR").IsNeutralCulture());
  EXPECT_EQ(CultureInfo::GetCultureInfo("zh-hans").Name(), "zh-Hans");
  EXPECT_EQ(&CultureInfo::GetCultureInfo(""), &CultureInfo::InvariantCulture());
  EXPECT_EQ(CultureInfo::InvariantCulture().TwoLetterISOLanguageName(), "iv");
  EXPECT_EQ(CultureInfo::GetCultureInfo("tr-TR").TwoLetterISOLanguageName(), "tr");
  EXPECT_RAISES(CultureInfo::GetCultureInfo("xx-YY"), Sys::ArgumentException, "Culture is not supported.", "name");
  EXPECT_EQ(CultureInfo::Find("nope"), nullptr);
}

TEST(CultureTest, NumberSymbols) {
  const auto& de = CultureInfo::GetCultureInfo("de-DE").NumberFormat();
  EXPECT_EQ(de.decimalSeparator, ",");
  EXPECT_EQ(de.groupSeparator, ".");
  const auto& inv = CultureInfo::InvariantCulture().NumberFormat();
  EXPECT_EQ(inv.decimalSeparator, ".");
  EXPECT_EQ(inv.nanSymbol, "NaN");
  EXPECT_EQ(inv.positiveInfinitySymbol, "Infinity");
  EXPECT_EQ(inv.negativeInfinitySymbol, "-Infinity");
  EXPECT_EQ(CultureInfo::GetCultureInfo("hi-IN").NumberFormat().groupSizes, (std::vector<int>{3, 2}));
}

TEST(CultureTest, TurkishCasingAndInvariantCasing) {
  const auto& tr = CultureInfo::GetCultureInfo("tr-TR");
  EXPECT_EQ(tr.ToUpper("istanbul ı"), "İSTANBUL I");
  EXPECT_EQ(tr.ToLower("ISPARTA İ"), "ısparta i");
  const auto& en = CultureInfo::GetCultureInfo("en-US");
  EXPECT_EQ(en.ToUpper("istanbul"), "ISTANBUL");
  EXPECT_EQ(en.ToLower("ÀÉÎ ΣΑ"), "àéî σα");
  // Outside the invariant culture the dotless and dotted forms map as ICU maps them.
  EXPECT_EQ(en.ToUpper("ı"), "I");
  EXPECT_EQ(CultureInfo::GetCultureInfo("de-DE").ToLower("İ"), "i");
  const auto& inv = CultureInfo::InvariantCulture();
  EXPECT_EQ(inv.ToUpper("ı"), "ı");
  EXPECT_EQ(inv.ToLower("İ"), "İ");
  EXPECT_EQ(CultureInfo::GetCultureInfo("tr").ToLower("I"), "ı");
}

TEST(CultureTest, ComparisonByCollation) {
  const auto& de = CultureInfo::GetCultureInfo("de-DE");
  EXPECT_LT(de.Compare("ä", "b"), 0);
  EXPECT_GT(Sys::CompareOrdinal("ä", "b"), 0);
  const auto& inv = CultureInfo::InvariantCulture();
  EXPECT_LT(inv.Compare("a", "B"), 0);
  EXPECT_LT(inv.Compare("a", "A"), 0);  // lower case first at the tertiary level
  EXPECT_EQ(inv.Compare("a", "A", true), 0);
  EXPECT_EQ(inv.Compare("Item", "Item"), 0);
}

TEST(CultureTest, CurrentCultureIsPerThreadAndScoped) {
  EXPECT_EQ(&CultureInfo::CurrentCulture(), &CultureInfo::InvariantCulture());
  {
    Sys::CultureScope outer("de-DE");
    EXPECT_EQ(CultureInfo::CurrentCulture().Name(), "de-DE");
    {
      Sys::CultureScope inner(CultureInfo::GetCultureInfo("tr-TR"));
      EXPECT_EQ(CultureInfo::CurrentCulture().Name(), "tr-TR");
    }
    EXPECT_EQ(CultureInfo::CurrentCulture().Name(), "de-DE");
    std::string seen;
    std::thread([&] { seen = CultureInfo::CurrentCulture().Name(); }).join();
    EXPECT_EQ(seen, "");
  }
  EXPECT_EQ(&CultureInfo::CurrentCulture(), &CultureInfo::InvariantCulture());
  EXPECT_RAISES(Sys::CultureScope("zz"), Sys::ArgumentException, "Culture is not supported.", "name");
}

}  // namespace
