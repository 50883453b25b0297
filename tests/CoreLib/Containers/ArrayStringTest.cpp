// Array helpers and text helpers.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ArrayExtention.h"
#include "ExpectRaises.h"
#include "StringExtention.h"
#include "Sys/Culture.h"
#include "Sys/Generator.h"

namespace AE = ArrayExtention;
namespace SE = StringExtention;
using Ints = std::vector<int32_t>;
using IntArray = std::shared_ptr<Ints>;

namespace {

constexpr const char* kNullRef = "Object reference not set to an instance of an object.";

IntArray Make(Ints values) { return std::make_shared<Ints>(std::move(values)); }

TEST(ArrayExtention, SafeGetSetAdd) {
  auto three = Make({1, 2, 3});
  EXPECT_EQ(AE::SafeGet(three, 1), 2);
  EXPECT_EQ(AE::SafeGet(three, 3), 0);
  EXPECT_EQ(AE::SafeGet(three, -1), 0);
  EXPECT_EQ(AE::SafeGet(IntArray(), 0), 0);

  auto same = AE::SafeSet(three, 1, 9);
  EXPECT_EQ(same, three);
  EXPECT_EQ(*three, (Ints{1, 9, 3}));
  auto grown = AE::SafeSet(three, 4, 5);
  EXPECT_NE(grown, three);
  EXPECT_EQ(*grown, (Ints{1, 9, 3, 0, 5}));
  EXPECT_EQ(*three, (Ints{1, 9, 3}));
  EXPECT_EQ(*AE::SafeSet(IntArray(), 2, 7), (Ints{0, 0, 7}));

  auto added = AE::SafeAdd(three, 4);
  EXPECT_NE(added, three);
  EXPECT_EQ(*added, (Ints{1, 9, 3, 4}));
  EXPECT_EQ(*AE::SafeAdd(IntArray(), 4), (Ints{4}));
  auto text = AE::SafeAdd(std::vector<std::string>{"a"}, std::string("b"));
  EXPECT_EQ(*text, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(*AE::SafeSet(text, 3, "d"), (std::vector<std::string>{"a", "b", "", "d"}));  // the value converts to T
}

// Absent arrays and negative indices, per helper.
TEST(ArrayExtention, AbsentArrayAndNegativeIndex) {
  IntArray none;
  EXPECT_EQ(AE::Sum(none), 0);
  EXPECT_FALSE(AE::Contains(none, 0));
  EXPECT_FALSE(AE::SafeContains(none, 0));
  EXPECT_EQ(AE::SafeRemove(none, 1), nullptr);
  EXPECT_EQ(AE::ToArray(none), nullptr);
  EXPECT_RAISES(AE::TrimZero(none), Sys::NullReferenceException, kNullRef);
  EXPECT_RAISES(AE::ToArray(std::shared_ptr<std::vector<std::optional<int32_t>>>()), Sys::NullReferenceException,
                kNullRef);

  auto three = Make({1, 2, 3});
  EXPECT_RAISES(AE::SafeSet(three, -1, 9), Sys::IndexOutOfRangeException, "Index was outside the bounds of the array.");
  EXPECT_RAISES(AE::SafeSet(none, -1, 9), Sys::IndexOutOfRangeException, "Index was outside the bounds of the array.");
  EXPECT_EQ(*three, (Ints{1, 2, 3}));
}

TEST(ArrayExtention, IntegerSlots) {
  EXPECT_EQ(AE::Sum(Ints{2147483647, 1}), std::numeric_limits<int32_t>::min());
  EXPECT_TRUE(AE::Contains(Ints{4, 5}, 5));
  EXPECT_FALSE(AE::Contains(Ints{}, 0));

  struct Case {
    Ints arr;
    int32_t val;
    Ints expected;
  };
  const std::vector<Case> cases = {{{5, 7}, 5, {7}}, {{5}, 5, {}}, {{1, 2, 1, 3}, 1, {2, 3, 0}}, {{0, 1}, 0, {1}}};
  for (const auto& c : cases) {
    auto arr = Make(c.arr);
    auto removed = AE::SafeRemove(arr, c.val);
    EXPECT_NE(removed, arr);
    EXPECT_EQ(*removed, c.expected) << c.val;
  }
  auto untouched = Make({1, 2});
  EXPECT_EQ(AE::SafeRemove(untouched, 9), untouched);

  EXPECT_TRUE(AE::Clear()->empty());
  EXPECT_NE(AE::Clear(), AE::Clear());
  auto bytes = std::make_shared<std::vector<uint8_t>>(std::vector<uint8_t>{1, 2});
  EXPECT_EQ(AE::ToArray(bytes), bytes);
  EXPECT_EQ(AE::ToArray(untouched), untouched);
  EXPECT_EQ(*AE::ToArray(std::vector<std::optional<int32_t>>{1, std::nullopt, 3}), (Ints{1, 0, 3}));
  EXPECT_EQ(*AE::TrimZero(Ints{0, 4, 0, 5}), (Ints{4, 5}));
}

struct SizeCase {
  int64_t value;
  int32_t places;
  const char* text;
};

TEST(StringExtention, SizeSuffixInvariant) {
  Sys::CultureScope invariant(Sys::CultureInfo::InvariantCulture());
  const std::vector<SizeCase> cases = {
      {0, 1, "0.0 bytes"},
      {999, 1, "999.0 bytes"},
      {1000, 1, "1.0 KB"},
      {1023, 1, "1.0 KB"},
      {1280, 1, "1.3 KB"},
      {1536, 1, "1.5 KB"},
      {1048576, 1, "1.0 MB"},
      {1536, 0, "2 KB"},
      {-1536, 2, "-1.5 KB"},
      {-1536, 99, "-1.5 KB"},
      {1023999, 0, "1 MB"},      // 999.9990234375 KB rounds to 1000, so one more division
      {1023488, 0, "1 MB"},      // 999.5 KB: the tie goes to the even 1000
      {1022976, 0, "999 KB"},    // 999.0 KB
      {1023948, 1, "999.9 KB"},  // 999.94921875 KB
      {1535, 3, "1.499 KB"},     // 1.4990234375
      {1791, 2, "1.75 KB"},      // 1.7490234375 written half away from zero
      {1000 * 1024 * 1024 - 1, 1, "1.0 GB"},
      {std::numeric_limits<int64_t>::max(), 1, "8.0 EB"},
      {std::numeric_limits<int64_t>::min(), 1, "-8.0 EB"},
      {int64_t{1} << 50, 28, "1.0000000000000000000000000000 PB"},
  };
  for (const auto& c : cases) EXPECT_EQ(SE::SizeSuffix(c.value, c.places), c.text) << c.value << " " << c.places;
  EXPECT_EQ(SE::SizeSuffix(2048), "2.0 KB");
  for (int32_t places : {-1, 29}) {
    EXPECT_RAISES(SE::SizeSuffix(5, places), Sys::ArgumentException,
                  "Decimal can only round to between 0 and 28 digits of precision.", "decimalPlaces");
  }
}

TEST(StringExtention, NumbersFollowTheCurrentCulture) {
  {
    Sys::CultureScope invariant(Sys::CultureInfo::InvariantCulture());
    EXPECT_EQ(SE::Cst(1234567), "1,234,567");
    EXPECT_EQ(SE::Cst(-1234), "-1,234");
    EXPECT_EQ(SE::Cst(999), "999");
    EXPECT_EQ(SE::Cst(0), "");
    EXPECT_EQ(SE::Cst(int64_t{0}), "");
    EXPECT_EQ(SE::Cst(std::numeric_limits<int64_t>::min()), "-9,223,372,036,854,775,808");
    EXPECT_EQ(SE::Cst(std::numeric_limits<int32_t>::min()), "-2,147,483,648");
  }
  {
    Sys::CultureScope german("de-DE");
    EXPECT_EQ(SE::Cst(1234567), "1.234.567");
    EXPECT_EQ(SE::SizeSuffix(1536), "1,5 KB");
    EXPECT_EQ(SE::SizeSuffix(1023948), "999,9 KB");
    EXPECT_EQ(SE::SizeSuffix(int64_t{1} << 40, 0), "1 TB");
  }
  {
    Sys::CultureScope turkish("tr-TR");
    EXPECT_EQ(SE::Cst(1234567), "1.234.567");
  }
}

TEST(StringExtention, EmptinessAndLength) {
  const std::optional<std::string> nullText;
  EXPECT_TRUE(SE::IsEmpty(nullptr));
  EXPECT_TRUE(SE::IsEmpty(nullText));
  EXPECT_TRUE(SE::IsEmpty(""));
  EXPECT_FALSE(SE::IsEmpty(std::string("a")));
  EXPECT_TRUE(SE::IsNotEmpty("a"));
  EXPECT_FALSE(SE::IsNotEmpty(static_cast<const char*>(nullptr)));
  EXPECT_EQ(SE::GetLength(nullText), 0);
  EXPECT_EQ(SE::GetLength(""), 0);
  EXPECT_EQ(SE::GetLength("abc"), 3);
  EXPECT_EQ(SE::GetLength("a😀"), 3);
  EXPECT_EQ(SE::GetLength("가나"), 2);
}

TEST(StringExtention, JoinStr) {
  using Texts = std::vector<std::optional<std::string>>;
  const Texts* none = nullptr;
  EXPECT_EQ(SE::JoinStr(none, ",", "none"), "none");
  EXPECT_EQ(SE::JoinStr(Texts{}, ",", "none"), "none");
  EXPECT_EQ(SE::JoinStr(Texts{std::nullopt, std::nullopt}, ",", "none"), "none");
  EXPECT_EQ(SE::JoinStr(Texts{"a", std::nullopt, "b"}, ","), "a,,b");
  EXPECT_EQ(SE::JoinStr(Texts{"a"}, ","), "a");
  EXPECT_EQ(SE::JoinStr(Texts{"a", "b"}, nullptr), "ab");
  EXPECT_EQ(SE::JoinStr(Texts{}, ","), "");
  EXPECT_EQ(SE::JoinStr(std::vector<std::string>{"x", "y"}, " | "), "x | y");
  int walks = 0;
  Sys::Enumerable<std::string> lazy([&walks]() -> Sys::Generator<std::string> {
    ++walks;
    co_yield "p";
    co_yield "q";
  });
  EXPECT_EQ(SE::JoinStr(lazy, "/"), "p/q");
  EXPECT_EQ(walks, 2);

  Sys::CultureScope german("de-DE");
  EXPECT_EQ(SE::JoinStr(std::vector<double>{1.5, 2}, ";"), "1,5;2");
  EXPECT_EQ(SE::JoinStr(std::vector<int>{1, 2, 3}, "-"), "1-2-3");
  EXPECT_EQ(SE::JoinStr(std::vector<bool>{true, false}, ","), "True,False");
  std::vector<std::shared_ptr<std::string>> refs{std::make_shared<std::string>("p"), nullptr};
  EXPECT_EQ(SE::JoinStr(refs, "+"), "p+");
  EXPECT_EQ(SE::JoinStr(std::vector<std::shared_ptr<std::string>>{nullptr}, "+", "empty"), "empty");
}

TEST(StringExtention, AppendLists) {
  std::vector<std::optional<std::string>> texts{"a", "b", "c"};
  std::string out = "<";
  SE::AppendList(out, texts, 2);
  EXPECT_EQ(out, "<a, b, \nc, ");
  std::string noBreaks;
  SE::AppendList(&noBreaks, std::vector<std::optional<std::string>>{"a", std::nullopt, "b"}, 0);
  EXPECT_EQ(noBreaks, "a, , b, ");
  std::string defaultLength;
  SE::AppendList(defaultLength, std::vector<std::string>(10, "x"));
  EXPECT_EQ(defaultLength, "x, x, x, x, x, x, x, x, x, x, \n");

  std::string line;
  SE::AppendListLine(line, std::vector<std::string>{"a", "b"});
  EXPECT_EQ(line, "a,b");
  SE::AppendListLine(line, std::vector<std::string>{"c", "d", "e"}, U'·');
  EXPECT_EQ(line, "a,bc·d·e");
  std::string nothing;
  SE::AppendListLine(nothing, std::vector<std::string>{});
  EXPECT_EQ(nothing, "");

  std::string* noBuilder = nullptr;
  const std::vector<std::string>* noList = nullptr;
  EXPECT_RAISES(SE::AppendList(noBuilder, texts), Sys::NullReferenceException, kNullRef);
  EXPECT_RAISES(SE::AppendList(out, noList), Sys::NullReferenceException, kNullRef);
  EXPECT_RAISES(SE::AppendListLine(noBuilder, texts), Sys::NullReferenceException, kNullRef);
  EXPECT_RAISES(SE::AppendListLine(out, noList), Sys::NullReferenceException, kNullRef);
}

}  // namespace
