// Map and sequence helpers, copies, conversions and the sort.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "ContainerExtention.h"
#include "ExpectRaises.h"
#include "Sys/Culture.h"
#include "Sys/Generator.h"
#include "Sys/Text.h"

namespace CE = ContainerExtention;
using BraskCoreLib::Dictionary;
using Ints = std::vector<int32_t>;

namespace {

constexpr const char* kNullRef = "Object reference not set to an instance of an object.";

TEST(MapHelpers, GetSetAndTryGetAndAdd) {
  Dictionary<std::string, int> map{{"a", 1}};
  EXPECT_EQ(CE::Get(map, "a"), 1);
  EXPECT_EQ(CE::Get(map, "x"), 0);
  EXPECT_EQ(CE::Get(map, "x", 7), 7);
  CE::Set(map, "a", 2);
  CE::Set(map, "b", 3);
  EXPECT_EQ(map, (Dictionary<std::string, int>{{"a", 2}, {"b", 3}}));

  int calls = 0;
  auto make = [&calls] { return ++calls * 10; };
  EXPECT_EQ(CE::TryGetAndAdd(map, "a", make), 2);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(CE::TryGetAndAdd(map, "c", make), 10);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(map.at("c"), 10);

  // A getDef that stores under the key itself makes the insert refuse.
  auto sneaky = [&map] {
    map["d"] = 1;
    return 2;
  };
  EXPECT_RAISES(CE::TryGetAndAdd(map, "d", sneaky), Sys::ArgumentException,
                "An item with the same key has already been added.", "key");
  EXPECT_EQ(map.at("d"), 1);
}

TEST(MapHelpers, DictionaryMovesSwapsAndCopiesLikeAStandardMap) {
  Dictionary<int, std::string> a{{1, "one"}, {2, "two"}};
  Dictionary<int, std::string> b = a;
  b[3] = "three";
  Dictionary<int, std::string> c = std::move(b);
  std::swap(a, c);
  EXPECT_EQ(a.size(), 3u);
  EXPECT_EQ(c.size(), 2u);
  for (int round = 0; round < 3; ++round) {
    c.clear();
    for (int i = 0; i < 100; ++i) c.emplace(i, std::to_string(i));
    EXPECT_EQ(c.at(42), "42");
  }
  a = c;
  EXPECT_EQ(a, c);
}

TEST(MapHelpers, AbsentMapAndNullKeyPerHelper) {
  using Map = Dictionary<std::string, int>;
  Map* none = nullptr;
  const std::vector<std::pair<const char*, std::function<void()>>> nullRef = {
      {"Get", [none] { CE::Get(none, "a"); }},
      {"Set", [none] { CE::Set(none, "a", 1); }},
      {"TryGetAndAdd", [none] { CE::TryGetAndAdd(none, "a", [] { return 1; }); }},
      {"Clone", [none] { CE::Clone(none); }},
  };
  for (const auto& [name, call] : nullRef) EXPECT_RAISES(call(), Sys::NullReferenceException, kNullRef) << name;
  EXPECT_RAISES(CE::RemoveAll(none, [](int) { return true; }), Sys::ArgumentNullException, "Value cannot be null.",
                "dic");

  Dictionary<std::shared_ptr<int>, int> byRef;
  const std::vector<std::pair<const char*, std::function<void()>>> nullKey = {
      {"Get", [&] { CE::Get(byRef, nullptr); }},
      {"Set", [&] { CE::Set(byRef, nullptr, 1); }},
      {"TryGetAndAdd", [&] { CE::TryGetAndAdd(byRef, nullptr, [] { return 1; }); }},
  };
  for (const auto& [name, call] : nullKey) {
    EXPECT_RAISES(call(), Sys::ArgumentNullException, "Value cannot be null.", "key") << name;
  }
  EXPECT_TRUE(byRef.empty());

  // With the key present, an empty getDef is never called.
  Map map{{"a", 1}};
  std::function<int()> noGetDef;
  EXPECT_EQ(CE::TryGetAndAdd(map, "a", noGetDef), 1);
  EXPECT_RAISES(CE::TryGetAndAdd(map, "b", noGetDef), Sys::NullReferenceException, kNullRef);
}

TEST(MapHelpers, RemoveAllAsksInMapOrderThenRemoves) {
  Dictionary<int, int> map;
  for (int i = 0; i < 20; ++i) map[i] = i * 3;
  std::vector<int> asked;
  std::vector<int> walk;
  for (const auto& [key, value] : map) walk.push_back(value);
  CE::RemoveAll(map, [&asked](int value) {
    asked.push_back(value);
    return value % 2 == 0;
  });
  EXPECT_EQ(asked, walk);
  EXPECT_EQ(map.size(), 10u);
  for (const auto& [key, value] : map) EXPECT_EQ(value % 2, 1);

  CE::RemoveAll(map, [](int) { return false; });
  EXPECT_EQ(map.size(), 10u);
  CE::RemoveAll(map, [](int) { return true; });
  EXPECT_TRUE(map.empty());
}

TEST(MapHelpers, FailingRemoveAllLeavesTheMapAndReturnsItsWorkingList) {
  using Map = Dictionary<int, int>;
  using Scratch = BraskCoreLib::ObjPool::ListPool<Map::iterator>;
  const void* scratch = nullptr;
  {
    auto pooled = Scratch::Get();
    scratch = &pooled.GetList();
  }
  Map map{{1, 1}, {2, 2}, {3, 3}};
  int seen = 0;
  auto failing = [&seen](int) -> bool {
    if (++seen == 2) throw Sys::InvalidOperationException("stop");
    return true;
  };
  EXPECT_RAISES(CE::RemoveAll(map, failing), Sys::InvalidOperationException, "stop");
  EXPECT_EQ(map.size(), 3u);
  auto again = Scratch::Get();
  EXPECT_EQ(&again.GetList(), scratch);
  EXPECT_EQ(again.Count(), 0);
}

TEST(MapHelpers, CallerFunctionsThatChangeTheMapEndTheWalk) {
  const char* modified = "Collection was modified; enumeration operation may not execute.";
  Dictionary<int, int> map{{1, 1}, {2, 2}};
  auto inserting = [&map](int) {
    map.emplace(static_cast<int>(map.size()) + 10, 0);
    return true;
  };
  EXPECT_RAISES(CE::RemoveAll(map, inserting), Sys::InvalidOperationException, modified);
  EXPECT_EQ(map.size(), 3u);

  // The predicate gets a copy of the value: one that erases the entry it was
  // handed can still read its argument.
  std::unordered_map<int, std::string> texts{{1, std::string(64, 't')}};
  std::size_t seen = 0;
  auto erasing = [&texts, &seen](const std::string& value) {
    texts.clear();
    seen = value.size();
    return true;
  };
  EXPECT_RAISES(CE::RemoveAll(texts, erasing), Sys::InvalidOperationException, modified);
  EXPECT_EQ(seen, 64u);
}

struct Card {
  int power = 0;
  int clones = 0;
  Sys::Object Clone() const { return std::make_shared<Card>(Card{power, clones + 1}); }
};

struct Liar {
  Sys::Object Clone() const { return std::string("not a liar"); }
};

TEST(Copies, ListCloneCopiesOneLevel) {
  EXPECT_EQ(CE::Clone(static_cast<Ints*>(nullptr)), nullptr);

  auto inner = std::make_shared<Ints>(Ints{1});
  std::vector<std::shared_ptr<Ints>> outer{inner, nullptr};
  auto copy = CE::Clone(outer);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(*copy, outer);
  EXPECT_EQ(copy->front(), inner);

  auto card = std::make_shared<Card>(Card{5, 0});
  std::vector<std::shared_ptr<Card>> cards{card, nullptr};
  auto cloned = CE::Clone(cards);
  ASSERT_EQ(cloned->size(), 2u);
  EXPECT_NE((*cloned)[0], card);
  EXPECT_EQ((*cloned)[0]->power, 5);
  EXPECT_EQ((*cloned)[0]->clones, 1);
  EXPECT_EQ((*cloned)[1], nullptr);
  EXPECT_GE(cloned->capacity(), 2u);

  std::vector<std::shared_ptr<Liar>> liars{std::make_shared<Liar>()};
  EXPECT_RAISES(CE::Clone(liars), Sys::InvalidCastException,
                "Unable to cast object of type 'std::__cxx11::basic_string<char, std::char_traits<char>, "
                "std::allocator<char> >' to type 'std::shared_ptr<(anonymous namespace)::Liar>'.");
}

struct IgnoreCaseHash {
  std::size_t operator()(const std::string& s) const { return std::hash<std::string>{}(Sys::ToUpperInvariant(s)); }
};
struct IgnoreCaseEq {
  bool operator()(const std::string& a, const std::string& b) const { return Sys::EqualsOrdinalIgnoreCase(a, b); }
};

TEST(Copies, MapCloneCopiesValuesUnderTheDefaultKeyEquality) {
  std::unordered_map<std::string, std::shared_ptr<Card>, IgnoreCaseHash, IgnoreCaseEq> map;
  auto card = std::make_shared<Card>(Card{3, 0});
  map["Key"] = card;
  EXPECT_EQ(map.count("KEY"), 1u);
  Dictionary<std::string, std::shared_ptr<Card>> copy = CE::Clone(map);
  EXPECT_EQ(copy.count("KEY"), 0u);
  ASSERT_EQ(copy.count("Key"), 1u);
  EXPECT_NE(copy.at("Key"), card);
  EXPECT_EQ(copy.at("Key")->power, 3);

  Dictionary<int, Ints> plain{{1, {1, 2}}};
  EXPECT_EQ(CE::Clone(plain), plain);

  // Keys apart under the map's own equality but equal under the default one:
  // the copy refuses the second rather than drop a value.
  std::unordered_map<double, int> nans{{std::nan(""), 1}, {std::nan(""), 2}};
  ASSERT_EQ(nans.size(), 2u);
  EXPECT_RAISES(CE::Clone(nans), Sys::ArgumentException, "An item with the same key has already been added.", "key");
}

TEST(Conversions, AbsentSourcePerHelper) {
  const Ints* none = nullptr;
  auto twice = [](int32_t v) { return v * 2; };
  EXPECT_EQ(CE::ConvertAllSafe(none, twice), nullptr);
  EXPECT_RAISES(CE::ConvertAll(none, twice), Sys::NullReferenceException, kNullRef);
  EXPECT_RAISES(CE::ConvertAllWithoutNull(none, twice), Sys::NullReferenceException, kNullRef);
  EXPECT_RAISES(CE::Count(none, [](int32_t) { return true; }), Sys::NullReferenceException, kNullRef);
  const std::vector<Sys::Object>* noObjects = nullptr;
  EXPECT_RAISES(CE::Count<int>(noObjects, [](int) { return true; }), Sys::NullReferenceException, kNullRef);
  // An empty converter is only an error once it would be called.
  std::function<int(int32_t)> noConverter;
  EXPECT_TRUE(CE::ConvertAll(Ints{}, noConverter).empty());
  EXPECT_RAISES(CE::ConvertAll(Ints{1}, noConverter), Sys::NullReferenceException, kNullRef);
}

TEST(Conversions, ConvertFamily) {
  std::array<int32_t, 3> arr{1, 2, 3};
  EXPECT_EQ(CE::ConvertAll(arr, [](int32_t v) { return std::to_string(v); }),
            (std::vector<std::string>{"1", "2", "3"}));
  auto safe = CE::ConvertAllSafe(Ints{1, 2}, [](int32_t v) { return v + 0.5; });
  ASSERT_NE(safe, nullptr);
  EXPECT_EQ(*safe, (std::vector<double>{1.5, 2.5}));

  auto keepOdd = [](int32_t v) { return v % 2 ? std::make_shared<int>(v) : nullptr; };
  auto odd = CE::ConvertAllWithoutNull(Ints{1, 2, 3, 4}, keepOdd);
  ASSERT_EQ(odd.size(), 2u);
  EXPECT_EQ(*odd[1], 3);
  EXPECT_EQ(CE::ConvertAllWithoutNull(Ints{0, 0}, [](int32_t v) { return v; }), (Ints{0, 0}));
}

TEST(Sequences, CountPassesNullsOver) {
  auto a = std::make_shared<int>(1);
  std::vector<std::shared_ptr<int>> list{a, nullptr, a};
  int calls = 0;
  EXPECT_EQ(CE::Count(list, [&calls](const std::shared_ptr<int>&) { return ++calls > 0; }), 2);
  EXPECT_EQ(calls, 2);

  std::vector<Sys::Object> boxes{Sys::Object(std::make_shared<int>(2)), Sys::Object()};
  EXPECT_EQ(CE::Count<std::shared_ptr<int>>(boxes, [](const std::shared_ptr<int>& p) { return *p == 2; }), 1);
  std::vector<Sys::Object> ints{Sys::Object(1), Sys::Object(2)};
  EXPECT_EQ(CE::Count<int>(ints, [](int v) { return v > 1; }), 1);
  std::vector<Sys::Object> mixed{Sys::Object(1), Sys::Object(int64_t{2})};
  EXPECT_RAISES(CE::Count<int>(mixed, [](int) { return true; }), Sys::InvalidCastException,
                "Unable to cast object of type 'long' to type 'int'.");
  std::vector<Sys::Object> withNull{Sys::Object(1), Sys::Object()};
  EXPECT_RAISES(CE::Count<int>(withNull, [](int) { return true; }), Sys::NullReferenceException, kNullRef);
}

TEST(Sequences, CreateListFlattensTypedSequences) {
  using Objects = std::vector<Sys::Object>;
  EXPECT_EQ(CE::CreateList<int32_t>(Objects{1, Ints{2, 3}, 4}), (Ints{1, 2, 3, 4}));
  EXPECT_EQ(CE::CreateList<int32_t>(
                Objects{std::make_shared<Ints>(Ints{5}), Sys::Enumerable<int32_t>([]() -> Sys::Generator<int32_t> {
                          co_yield 6;
                          co_yield 7;
                        })}),
            (Ints{5, 6, 7}));
  EXPECT_EQ(CE::CreateList<char>(Objects{'a', std::string("bc")}), (std::vector<char>{'a', 'b', 'c'}));
  EXPECT_EQ(CE::CreateList<char16_t>(Objects{std::string("가a")}), (std::vector<char16_t>{u'가', u'a'}));
  EXPECT_EQ(CE::CreateList<std::string>(Objects{std::string("x"), std::vector<std::string>{"y"}}),
            (std::vector<std::string>{"x", "y"}));
  // Where T is the general object type a sequence entry is one element.
  auto objects = CE::CreateList<Sys::Object>(Objects{1, Ints{2, 3}});
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(std::any_cast<Ints>(objects[1]), (Ints{2, 3}));
}

TEST(Sequences, CreateListRefusesOtherEntries) {
  using Objects = std::vector<Sys::Object>;
  Sys::CultureScope invariant(Sys::CultureInfo::InvariantCulture());
  const std::vector<std::pair<std::function<void()>, std::string>> cases = {
      {[] {
         CE::CreateList<int32_t>(Objects{1, std::string("x")});
       },
       "Invalid type of list<Int32> element x"},
      {[] { CE::CreateList<int32_t>(Objects{Sys::Object()}); }, "Invalid type of list<Int32> element "},
      {[] { CE::CreateList<int32_t>(Objects{int64_t{5}}); }, "Invalid type of list<Int32> element 5"},
      {[] { CE::CreateList<std::string>(Objects{1.5}); }, "Invalid type of list<String> element 1.5"},
      {[] { CE::CreateList<Sys::Object>(Objects{Sys::Object()}); }, "Invalid type of list<Object> element "},
      {[] { CE::CreateList<std::shared_ptr<Ints>>(Objects{std::shared_ptr<Ints>()}); },
       "Invalid type of list<List`1> element "},
  };
  for (const auto& [call, message] : cases) EXPECT_RAISES(call(), Sys::Exception, message);
  EXPECT_RAISES(CE::CreateList<int32_t>(static_cast<const Objects*>(nullptr)), Sys::NullReferenceException, kNullRef);
}

TEST(Sorting, CreateSortedRefusesAbsentArguments) {
  std::function<int(int32_t, int32_t)> noComparison;
  EXPECT_RAISES(CE::CreateSorted(Ints{}, noComparison), Sys::ArgumentNullException, "Value cannot be null.",
                "comparison");
  EXPECT_RAISES(CE::CreateSorted(static_cast<Ints*>(nullptr), [](int32_t, int32_t) { return 0; }),
                Sys::ArgumentNullException, "Value cannot be null.", "src");
}

TEST(Sorting, CreateSortedSortsCopies) {
  std::mt19937 rng(7);
  for (size_t n : {0u, 1u, 2u, 15u, 16u, 17u, 100u, 5000u}) {
    Ints src(n);
    for (auto& v : src) v = static_cast<int32_t>(rng() % 50);
    auto sorted = CE::CreateSorted(src, [](int32_t a, int32_t b) { return a < b ? -1 : (a > b ? 1 : 0); });
    Ints expected = src;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sorted, expected) << n;
  }
  Ints descending(3000);
  for (size_t i = 0; i < descending.size(); ++i) descending[i] = static_cast<int32_t>(descending.size() - i);
  auto sorted = CE::CreateSorted(descending, [](int32_t a, int32_t b) { return a - b; });
  EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
}

// A comparison that is no order at all must neither read outside the list nor
// loop forever; the answer is some arrangement of the same elements.
TEST(Sorting, BadComparisonsStayInsideAndEnd) {
  std::mt19937 rng(11);
  const std::vector<std::pair<const char*, std::function<int(int32_t, int32_t)>>> comparisons = {
      {"always less", [](int32_t, int32_t) { return -1; }},
      {"always greater", [](int32_t, int32_t) { return 1; }},
      {"always equal", [](int32_t, int32_t) { return 0; }},
      {"random", [&rng](int32_t, int32_t) { return static_cast<int>(rng() % 3) - 1; }},
      {"not antisymmetric", [](int32_t a, int32_t b) { return a <= b ? -1 : 1; }},
      {"wrapping difference",
       [](int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }},
  };
  for (const auto& [name, comparison] : comparisons) {
    for (size_t n : {2u, 17u, 64u, 1000u, 20000u}) {
      Ints src(n);
      for (size_t i = 0; i < n; ++i) src[i] = static_cast<int32_t>(rng());
      src[0] = INT32_MIN;
      src[n - 1] = INT32_MAX;
      auto sorted = CE::CreateSorted(src, comparison);
      std::sort(src.begin(), src.end());
      std::sort(sorted.begin(), sorted.end());
      EXPECT_EQ(sorted, src) << name << " " << n;
    }
  }
}

}  // namespace
