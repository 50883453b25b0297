#include <gtest/gtest.h>

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "Sys/StringComparer.h"

namespace {

using Sys::StringComparer;

TEST(StringComparerTest, OrdinalAndIgnoreCase) {
  const auto& ordinal = StringComparer::Ordinal();
  EXPECT_LT(ordinal.Compare("B", "a"), 0);
  EXPECT_GT(ordinal.Compare("\uFF21", "\U0001F600"), 0);
  EXPECT_FALSE(ordinal.Equals("a", "A"));
  const auto& ignore = StringComparer::OrdinalIgnoreCase();
  EXPECT_TRUE(ignore.Equals("Bundle.AB", "bundle.ab"));
  EXPECT_EQ(ignore.GetHashCode("Bundle.AB"), ignore.GetHashCode("bundle.ab"));
  std::vector<std::string> names{"b.txt", "A.txt", "_x", "a.TXT"};
  std::stable_sort(names.begin(), names.end(), Sys::LessBy<std::string>{&ignore});
  EXPECT_EQ(names, (std::vector<std::string>{"A.txt", "a.TXT", "b.txt", "_x"}));
}

TEST(StringComparerTest, CultureComparersFollowTheCulture) {
  const auto& current = StringComparer::CurrentCulture();
  EXPECT_LT(current.Compare("a", "B"), 0);
  EXPECT_LT(current.Compare("a", "A"), 0);
  EXPECT_TRUE(StringComparer::CurrentCultureIgnoreCase().Equals("Ä", "ä"));
  {
    // German collation keeps ä beside a, well before z (ordinally it is after z).
    Sys::CultureScope scope("de-DE");
    EXPECT_LT(current.Compare("ä", "z"), 0);
  }
  const auto& invariantIgnore = StringComparer::InvariantCultureIgnoreCase();
  EXPECT_TRUE(invariantIgnore.Equals("Item", "ITEM"));
  EXPECT_EQ(invariantIgnore.GetHashCode("Item"), invariantIgnore.GetHashCode("ITEM"));
  EXPECT_NE(StringComparer::InvariantCulture().GetHashCode("Item"),
            StringComparer::InvariantCulture().GetHashCode("ITEM"));
  EXPECT_EQ(&StringComparer::Create(Sys::CultureInfo::GetCultureInfo("tr-TR"), true),
            &StringComparer::Create(Sys::CultureInfo::GetCultureInfo("tr-TR"), true));
  std::unordered_set<std::string, Sys::HasherBy<std::string>, Sys::EqualToBy<std::string>> set(
      4, Sys::HasherBy<std::string>{&invariantIgnore}, Sys::EqualToBy<std::string>{&invariantIgnore});
  set.insert("Key");
  set.insert("KEY");
  EXPECT_EQ(set.size(), 1u);
}

}  // namespace
