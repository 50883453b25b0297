#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <unordered_set>
#include <vector>

#include "Sys/Equality.h"

namespace {

struct Named {
  std::string name;
  bool Equals(const Named& o) const { return name == o.name; }
  int32_t GetHashCode() const { return static_cast<int32_t>(name.size()); }
  int CompareTo(const Named& o) const { return Sys::CompareOrdinal(name, o.name); }
};

struct Plain {
  int v;
};

enum class Color : int8_t { Red = -1, Green = 2 };

TEST(EqualityTest, FloatingValuesOrderNaNLowestAndEqualItself) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<double> v{1.0, nan, -inf, 0.0, nan, -2.5};
  std::sort(v.begin(), v.end(), Sys::DefaultLess<double>{});
  EXPECT_TRUE(std::isnan(v[0]) && std::isnan(v[1]));
  EXPECT_EQ(v[2], -inf);
  EXPECT_EQ(v[5], 1.0);
  EXPECT_TRUE(Sys::DefaultEquals(nan, nan));
  EXPECT_EQ(Sys::DefaultCompare(nan, nan), 0);
  EXPECT_TRUE(Sys::DefaultEquals(0.0f, -0.0f));
  EXPECT_EQ(Sys::DefaultHashCode(0.0f), Sys::DefaultHashCode(-0.0f));
  EXPECT_EQ(Sys::DefaultCompare(-inf, nan), 1);
}

TEST(EqualityTest, TextIsOrdinalByUtf16Units) {
  // U+FF21 (one unit 0xFF21) sorts after U+1F600 (lead unit 0xD83D), unlike byte order.
  EXPECT_GT(Sys::DefaultCompare(std::string("\uFF21"), std::string("\U0001F600")), 0);
  EXPECT_LT(Sys::DefaultCompare(std::string("B"), std::string("a")), 0);
  EXPECT_TRUE(Sys::DefaultEquals(std::string("가"), std::string("가")));
  EXPECT_EQ(Sys::DefaultHashCode(std::string("abc")), Sys::DefaultHashCode(std::string("abc")));
}

TEST(EqualityTest, ObjectsByIdentityUnlessTheyDefineEquality) {
  auto a = std::make_shared<Plain>(Plain{1});
  auto b = std::make_shared<Plain>(Plain{1});
  EXPECT_FALSE(Sys::DefaultEquals(a, b));
  EXPECT_TRUE(Sys::DefaultEquals(a, a));
  auto n1 = std::make_shared<Named>(Named{"x"});
  auto n2 = std::make_shared<Named>(Named{"x"});
  std::shared_ptr<Named> none;
  EXPECT_TRUE(Sys::DefaultEquals(n1, n2));
  EXPECT_EQ(Sys::DefaultHashCode(n1), Sys::DefaultHashCode(n2));
  EXPECT_FALSE(Sys::DefaultEquals(n1, none));
  EXPECT_TRUE(Sys::DefaultEquals(none, none));
  EXPECT_EQ(Sys::DefaultCompare(none, n1), -1);
  EXPECT_EQ(Sys::DefaultHashCode(std::shared_ptr<Plain>()), Sys::DefaultHashCode(std::shared_ptr<Plain>()));
}

TEST(EqualityTest, EnumsAndOptionalsByValue) {
  EXPECT_EQ(Sys::DefaultCompare(Color::Red, Color::Green), -1);
  EXPECT_EQ(Sys::DefaultHashCode(Color::Red), -1);
  EXPECT_EQ(Sys::DefaultCompare(std::optional<int>(), std::optional<int>(-5)), -1);
  EXPECT_TRUE(Sys::DefaultEquals(std::optional<int>(), std::optional<int>()));
}

TEST(EqualityTest, ContainersTakeTheDefaultOrACustomComparer) {
  struct Mod10 : Sys::IEqualityComparer<int> {
    bool Equals(const int& x, const int& y) const override { return x % 10 == y % 10; }
    int32_t GetHashCode(const int& v) const override { return v % 10; }
  } mod10;
  std::unordered_set<int, Sys::HasherBy<int>, Sys::EqualToBy<int>> set(8, Sys::HasherBy<int>{&mod10},
                                                                       Sys::EqualToBy<int>{&mod10});
  set.insert(3);
  set.insert(13);
  EXPECT_EQ(set.size(), 1u);
  EXPECT_TRUE(Sys::EqualityComparer<std::string>::Default().Equals("a", "a"));
  EXPECT_EQ(Sys::Comparer<double>::Default().Compare(1.0, 2.0), -1);
}

}  // namespace
