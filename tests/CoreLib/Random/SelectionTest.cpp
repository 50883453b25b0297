#include "ContainerExtentionSelection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <numeric>
#include <ranges>
#include <string>
#include <vector>

#include "ExpectRaises.h"
#include "MersenneTwister.h"
#include "RawDraw.h"
#include "Sys/Equality.h"
#include "Sys/Exception.h"
#include "Sys/Generator.h"

namespace {

const char* const kNullRef = "Object reference not set to an instance of an object.";

namespace CE = ContainerExtention;

struct Unit {
  std::string name;
  int32_t key = 0;
  float weight = 0.0f;
};
using UnitRef = std::shared_ptr<Unit>;

UnitRef U(std::string name, int32_t key = 0, float weight = 0.0f) {
  return std::make_shared<Unit>(Unit{std::move(name), key, weight});
}

std::vector<UnitRef> Units(std::initializer_list<std::pair<const char*, int32_t>> keys) {
  std::vector<UnitRef> out;
  for (auto [name, key] : keys) out.push_back(U(name, key));
  return out;
}

std::vector<UnitRef> Weighted(std::initializer_list<float> weights) {
  std::vector<UnitRef> out;
  for (float w : weights) out.push_back(U("w" + std::to_string(out.size()), 0, w));
  return out;
}

const std::vector<UnitRef>* kNoList = nullptr;
MersenneTwister* kNoRng = nullptr;

// Two generators in the same state: after the call under test, the next
// draws of both agree only when the call made exactly `draws` draws.
void ExpectDraws(MersenneTwister& used, MersenneTwister twin, int draws) {
  for (int i = 0; i < draws; ++i) twin.Next();
  EXPECT_EQ(used.Next(), twin.Next()) << "expected " << draws << " draws";
}

// --- Max and friends -------------------------------------------------------

TEST(Selection, MaxFirstOfEqualKeysWins) {
  auto list = Units({{"a", 3}, {"b", 7}, {"c", 7}});
  EXPECT_EQ(CE::Max(list, [](const UnitRef& u) { return u->key; })->name, "b");
  EXPECT_EQ(CE::Max(list, [](const UnitRef& u) { return int64_t{u->key}; })->name, "b");
  EXPECT_EQ(CE::Max(list, [](const UnitRef& u) { return static_cast<uint64_t>(u->key); })->name, "b");
  EXPECT_EQ(CE::Max(list, [](const UnitRef& u) { return static_cast<float>(u->key); })->name, "b");
  EXPECT_EQ(CE::Max(list, [](const UnitRef& u) { return static_cast<long long>(-u->key); })->name, "a");
}

TEST(Selection, MaxNeverChoosesTheStartValue) {
  auto list = Units({{"a", 0}, {"b", 0}});
  EXPECT_EQ(CE::Max(list, [](const UnitRef&) { return INT32_MIN; }), nullptr);
  EXPECT_EQ(CE::Max(list, [](const UnitRef&) { return INT64_MIN; }), nullptr);
  EXPECT_EQ(CE::Max(list, [](const UnitRef&) { return uint64_t{0}; }), nullptr);
  EXPECT_EQ(CE::Max(list, [](const UnitRef&) { return std::numeric_limits<float>::lowest(); }), nullptr);
  EXPECT_EQ(CE::Max(list, [](const UnitRef&) { return std::numeric_limits<float>::quiet_NaN(); }), nullptr);
  EXPECT_EQ(CE::Max(std::vector<UnitRef>{}, [](const UnitRef& u) { return u->key; }), nullptr);
  std::vector<int> values{4, 9};
  EXPECT_EQ(CE::Max(values, [](int) { return INT32_MIN; }), 0);  // the default of a value type
  // A NaN key is passed over; a later real key still wins.
  std::vector<float> keys{std::numeric_limits<float>::quiet_NaN(), -1.0f};
  EXPECT_EQ(CE::Max(keys, [](float f) { return f; }), -1.0f);
}

TEST(Selection, MaxSumAndOrderByRefuseAbsentListsAndFunctions) {
  std::function<int32_t(const UnitRef&)> noKey;
  std::function<float(const UnitRef&)> noWeight;
  EXPECT_RAISES(CE::Max(kNoList, [](const UnitRef& u) { return u->key; }), Sys::NullReferenceException, kNullRef);
  EXPECT_RAISES(CE::Sum(kNoList, [](const UnitRef& u) { return u->key; }), Sys::NullReferenceException, kNullRef);
  CE::IEval<UnitRef>* noEval = nullptr;
  EXPECT_RAISES(CE::SelectOneOrderBy(kNoList, noEval), Sys::NullReferenceException, kNullRef);
  EXPECT_RAISES(CE::SelectOneOrderByDesc(kNoList, noEval), Sys::NullReferenceException, kNullRef);
  auto list = Units({{"a", 1}});
  EXPECT_RAISES(CE::Max(list, noKey), Sys::NullReferenceException, kNullRef);
  EXPECT_RAISES(CE::Sum(list, noWeight), Sys::NullReferenceException, kNullRef);
  EXPECT_RAISES(CE::SelectOneOrderBy(list, noEval), Sys::NullReferenceException, kNullRef);
  // Nothing to apply them to: no error.
  std::vector<UnitRef> empty;
  EXPECT_EQ(CE::Max(empty, noKey), nullptr);
  EXPECT_EQ(CE::Sum(empty, noWeight), 0.0f);
  EXPECT_EQ(CE::SelectOneOrderByDesc(empty, noEval), nullptr);
}

class ReverseInt : public Sys::IComparer<int32_t> {
 public:
  int Compare(const int32_t& x, const int32_t& y) const override { return x < y ? 1 : (x > y ? -1 : 0); }
};

TEST(Selection, MaxByAndMinBy) {
  auto list = Units({{"a", 2}, {"b", 1}, {"c", 1}, {"d", 2}});
  auto key = [](const UnitRef& u) { return u->key; };
  EXPECT_EQ(CE::MinBy(list, key)->name, "b");
  EXPECT_EQ(CE::MaxBy(list, key)->name, "a");
  ReverseInt reverse;
  EXPECT_EQ(CE::MaxBy(list, key, &reverse)->name, "b");
  EXPECT_EQ(CE::MinBy(list, key, &reverse)->name, "a");
  // Any sequence walked once, also one made on the fly.
  auto squares = std::views::iota(-3, 3) | std::views::transform([](int i) { return i * i; });
  EXPECT_EQ(CE::MinBy(squares, [](int v) { return v; }), 0);
  EXPECT_EQ(CE::MaxBy(squares, [](int v) { return v; }), 9);
  // Keys with natural order: text by ordinal order, NaN below everything.
  std::vector<std::string> words{"b", "B", "a"};
  EXPECT_EQ(CE::MinBy(words, [](const std::string& s) { return s; }), "B");
  std::vector<float> floats{1.0f, std::numeric_limits<float>::quiet_NaN()};
  EXPECT_TRUE(std::isnan(CE::MinBy(floats, [](float f) { return f; })));
}

// Counts the walks whose state is still alive.
struct WalkGuard {
  explicit WalkGuard(int& live) : live(live) { ++live; }
  ~WalkGuard() { --live; }
  int& live;
};

Sys::Enumerable<int> Walked(int& live, std::vector<int> values) {
  return Sys::Enumerable<int>([&live, values]() -> Sys::Generator<int> {
    WalkGuard guard(live);
    for (int v : values) co_yield v;
  });
}

// The walk is released when MaxBy and MinBy end, normally or by an error.
TEST(Selection, MaxByReleasesTheWalk) {
  int live = 0;
  auto sequence = Walked(live, {3, 8, 1});
  EXPECT_EQ(CE::MaxBy(sequence, [](int v) { return v; }), 8);
  EXPECT_EQ(CE::MinBy(&sequence, [](int v) { return v; }), 1);
  EXPECT_EQ(live, 0);
  auto failing = [&](int v) {
    EXPECT_EQ(live, 1);
    if (v == 8) throw Sys::FormatException("bad key");
    return v;
  };
  EXPECT_RAISES(CE::MaxBy(sequence, failing), Sys::FormatException, "bad key");
  EXPECT_EQ(live, 0);
}

TEST(Selection, MaxByFailures) {
  auto key = [](const UnitRef& u) { return u->key; };
  std::function<int32_t(const UnitRef&)> noKey;
  EXPECT_RAISES(CE::MaxBy(kNoList, noKey), Sys::ArgumentNullException, "Value cannot be null.", "source");
  EXPECT_RAISES(CE::MinBy(std::vector<UnitRef>{}, noKey), Sys::ArgumentNullException, "Value cannot be null.",
                "selector");
  EXPECT_RAISES(CE::MaxBy(std::vector<UnitRef>{}, key), Sys::InvalidOperationException,
                "Sequence contains no elements");
  EXPECT_RAISES(CE::MinBy(std::vector<UnitRef>{}, key), Sys::InvalidOperationException,
                "Sequence contains no elements");
}

class ScoreByKey : public CE::IEval<UnitRef> {
 public:
  float eval(UnitRef t) override { return static_cast<float>(t->key); }
};

TEST(Selection, SelectOneOrderBy) {
  ScoreByKey byKey;
  auto low = Units({{"a", 5}, {"b", 2}, {"c", 2}});
  EXPECT_EQ(CE::SelectOneOrderBy(low, byKey)->name, "b");
  auto high = Units({{"a", 5}, {"b", 9}, {"c", 9}});
  EXPECT_EQ(CE::SelectOneOrderByDesc(high, &byKey)->name, "b");
  auto shared = std::make_shared<ScoreByKey>();
  EXPECT_EQ(CE::SelectOneOrderBy(high, shared)->name, "a");

  class Fixed : public CE::IEval<UnitRef> {
   public:
    explicit Fixed(float v) : v_(v) {}
    float eval(UnitRef) override { return v_; }
    float v_;
  };
  Fixed top(std::numeric_limits<float>::max()), bottom(std::numeric_limits<float>::lowest()),
      nan(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(CE::SelectOneOrderBy(low, top), nullptr);
  EXPECT_EQ(CE::SelectOneOrderByDesc(low, bottom), nullptr);
  EXPECT_EQ(CE::SelectOneOrderBy(low, nan), nullptr);
  EXPECT_EQ(CE::SelectOneOrderByDesc(low, nan), nullptr);
}

// The count is read once before the walk: a score function that shrinks the
// list meets an argument error rather than reading past the end.
TEST(Selection, SelectOneOrderByOnAListShrunkMidWalk) {
  auto list = Units({{"a", 1}, {"b", 2}, {"c", 3}});
  class Shrinker : public CE::IEval<UnitRef> {
   public:
    explicit Shrinker(std::vector<UnitRef>& l) : list(l) {}
    float eval(UnitRef) override {
      list.pop_back();
      return 0.0f;
    }
    std::vector<UnitRef>& list;
  } shrinker(list);
  EXPECT_RAISES(CE::SelectOneOrderBy(list, shrinker), Sys::ArgumentException,
                "Index was out of range. Must be non-negative and less than the size of the collection.", "index");
}

// Caller functions that grow or empty the list never read outside it (or a
// moved element, under AddressSanitizer); walks of a sequence meet an
// invalid-operation error.
TEST(Selection, CallerFunctionsThatChangeTheList) {
  auto list = Units({{"a", 1}, {"b", 2}});
  bool grown = false;
  auto growOnce = [&](const UnitRef& u) {
    if (!grown) {
      grown = true;
      for (int i = 0; i < 64; ++i) list.push_back(U("late", 0));
      list.push_back(U("top", 9));
    }
    return u->key;
  };
  EXPECT_EQ(CE::Max(list, growOnce)->name, "top");  // the walk follows the live count
  grown = false;
  EXPECT_RAISES(CE::MaxBy(list, growOnce), Sys::InvalidOperationException,
                "Collection was modified; enumeration operation may not execute.");

  auto small = Units({{"a", 0}, {"b", 0}, {"c", 0}});
  MersenneTwister rng(1);
  auto clearing = [&](const UnitRef&) {
    small.clear();
    return false;
  };
  EXPECT_EQ(CE::PickIf(small, rng, clearing), nullptr);
  auto weights = Weighted({1, 1, 1});
  auto shrinking = [&](const UnitRef& u) {
    float w = u->weight;
    weights.pop_back();
    return w;
  };
  // The total is 2 after two removals; the top draw passes the one weight left,
  // which removes the last element, so the fall-through finds the list empty.
  MersenneTwister top = rawdraw::WithNextRaw(0xFFFFFFFFu);
  EXPECT_RAISES(CE::PickByProb(weights, top, shrinking), Sys::Exception, "List is empty");
}

TEST(Selection, Sum) {
  auto list = Units({{"a", INT32_MAX}, {"b", 1}, {"c", 5}});
  EXPECT_EQ(CE::Sum(list, [](const UnitRef& u) { return u->key; }), INT32_MIN + 5);  // wraps around
  auto weights = Weighted({0.1f, 0.2f, 0.3f});
  float want = 0.0f;
  for (float w : {0.1f, 0.2f, 0.3f}) want += w;
  EXPECT_EQ(CE::Sum(weights, [](const UnitRef& u) { return u->weight; }), want);
  EXPECT_EQ(CE::Sum(std::vector<UnitRef>{}, [](const UnitRef& u) { return u->key; }), 0);
}

// --- Random picks ------------------------------------------------------------

TEST(Selection, PickDrawsOnceUniformly) {
  auto list = Units({{"a", 0}, {"b", 0}, {"c", 0}});
  MersenneTwister rng(11), twin(11);
  for (int i = 0; i < 20; ++i) {
    MersenneTwister expect = twin;
    int32_t idx = twin.Next(3);
    EXPECT_EQ(CE::Pick(list, rng), list[static_cast<size_t>(idx)]);
    ExpectDraws(rng, expect, 1);
    rng = twin;
  }
  auto single = Units({{"only", 0}});
  MersenneTwister one(5);
  EXPECT_EQ(CE::Pick(single, &one)->name, "only");
  ExpectDraws(one, MersenneTwister(5), 1);
}

TEST(Selection, PicksOfEmptyListsDrawNothing) {
  MersenneTwister rng(3);
  std::vector<UnitRef> empty;
  auto any = [](const UnitRef&) { return 1.0f; };
  auto yes = [](const UnitRef&) { return true; };
  EXPECT_EQ(CE::Pick(empty, rng), nullptr);
  EXPECT_EQ(CE::Pick(kNoList, rng), nullptr);
  EXPECT_EQ(CE::PickByProb(kNoList, rng, any), nullptr);
  EXPECT_EQ(CE::PickCascade(empty, rng, any), nullptr);
  EXPECT_EQ(CE::PickIf(kNoList, rng, yes), nullptr);
  EXPECT_TRUE(CE::PickN(kNoList, rng, 4).empty());
  EXPECT_TRUE(CE::PickN(Units({{"a", 0}}), rng, 0).empty());
  EXPECT_TRUE(CE::PickN(Units({{"a", 0}}), rng, -3).empty());
  ExpectDraws(rng, MersenneTwister(3), 0);
  // An absent generator is only an error once it would draw.
  EXPECT_EQ(CE::Pick(empty, kNoRng), nullptr);
  EXPECT_RAISES(CE::Pick(Units({{"a", 0}}), kNoRng), Sys::NullReferenceException, kNullRef);
  EXPECT_RAISES(CE::Shuffle(Units({{"a", 0}}), kNoRng), Sys::NullReferenceException, kNullRef);
}

TEST(Selection, PickByProb) {
  auto weight = [](const UnitRef& u) { return u->weight; };
  auto zeros = Weighted({0, 0, 0});
  MersenneTwister rng(9);
  EXPECT_EQ(CE::PickByProb(zeros, rng, weight), zeros.back());
  auto front = Weighted({1, 0});
  for (int i = 0; i < 100; ++i) EXPECT_EQ(CE::PickByProb(front, rng, weight), front[0]);
  // The top raw draws round up to the total itself and fall through to the last.
  MersenneTwister top = rawdraw::WithNextRaw(0xFFFFFFFFu);
  EXPECT_EQ(CE::PickByProb(front, top, weight), front[1]);
  // The draw r = 0.5 * 4 = 2 falls past weight 1 and 1, exactly onto the third.
  auto even = Weighted({1, 1, 1, 1});
  MersenneTwister half = rawdraw::WithNextRaw(0x80000000u);
  EXPECT_EQ(CE::PickByProb(even, half, weight), even[2]);
  // Each weight is asked twice for the elements reached, once for the rest.
  int calls = 0;
  auto counted = [&](const UnitRef& u) {
    ++calls;
    return u->weight;
  };
  MersenneTwister low = rawdraw::WithNextRaw(0u);
  EXPECT_EQ(CE::PickByProb(even, low, counted), even[0]);
  EXPECT_EQ(calls, 5);
}

TEST(Selection, PickByProbFollowsTheWeights) {
  auto weight = [](const UnitRef& u) { return u->weight; };
  auto list = Weighted({1, 3});
  MersenneTwister rng(123);
  int second = 0;
  for (int i = 0; i < 4000; ++i) second += CE::PickByProb(list, rng, weight) == list[1] ? 1 : 0;
  EXPECT_GT(second, 2800);
  EXPECT_LT(second, 3200);
}

TEST(Selection, PickCascade) {
  auto chance = [](const UnitRef& u) { return u->weight; };
  auto zeros = Weighted({0, 0});
  MersenneTwister rng(4);
  EXPECT_EQ(CE::PickCascade(zeros, rng, chance), zeros.back());
  ExpectDraws(rng, MersenneTwister(4), 2);
  auto sure = Weighted({1, 0.5f, 0.5f});
  MersenneTwister again(4);
  EXPECT_EQ(CE::PickCascade(sure, again, chance), sure[0]);
  ExpectDraws(again, MersenneTwister(4), 1);
  // Only a draw of exactly 1 refuses a chance of 1.
  MersenneTwister one = rawdraw::WithNextRaw(0xFFFFFFFFu);
  EXPECT_NE(CE::PickCascade(sure, one, chance), sure[0]);
}

TEST(Selection, PickIf) {
  auto list = Units({{"a", 0}, {"b", 1}, {"c", 0}, {"d", 0}});
  MersenneTwister rng(21);
  EXPECT_EQ(CE::PickIf(list, rng, [](const UnitRef& u) { return u->key == 7; }), nullptr);
  ExpectDraws(rng, MersenneTwister(21), 1);
  for (int seed = 0; seed < 40; ++seed) {
    MersenneTwister g(seed);
    EXPECT_EQ(CE::PickIf(list, g, [](const UnitRef& u) { return u->key == 1; })->name, "b");
  }
  // The search runs from the drawn start to the end, then from the beginning.
  for (uint32_t u : {0u, 0x40000000u, 0x80000000u, 0xC0000000u}) {
    MersenneTwister g = rawdraw::WithNextRaw(u);
    int start = static_cast<int>(u / 0x40000000u);
    auto found = CE::PickIf(list, g, [](const UnitRef& x) { return x->key == 0; });
    int want = start == 1 ? 2 : start;
    EXPECT_EQ(found, list[static_cast<size_t>(want)]) << start;
  }
}

bool IsPermutation(const std::vector<int>& a, std::vector<int> b) {
  std::vector<int> sorted = a;
  std::sort(sorted.begin(), sorted.end());
  std::sort(b.begin(), b.end());
  return sorted == b;
}

TEST(Selection, ShuffleMakesANewPermutationWithOneDrawPerElement) {
  std::vector<int> list(50);
  std::iota(list.begin(), list.end(), 0);
  const std::vector<int> original = list;
  MersenneTwister rng(8);
  auto shuffled = CE::Shuffle(list, rng);
  EXPECT_EQ(list, original);
  EXPECT_NE(shuffled, original);
  EXPECT_TRUE(IsPermutation(shuffled, original));
  ExpectDraws(rng, MersenneTwister(8), 50);
  // The same seed gives the same order: the draws are Next(i, n) in turn.
  MersenneTwister twin(8);
  std::vector<int> expected = original;
  for (int i = 0; i < 50; ++i)
    std::swap(expected[static_cast<size_t>(i)], expected[static_cast<size_t>(twin.Next(i, 50))]);
  EXPECT_EQ(shuffled, expected);

  std::vector<int> one{42};
  MersenneTwister single(1);
  EXPECT_EQ(CE::Shuffle(&one, single), one);
  ExpectDraws(single, MersenneTwister(1), 1);
  EXPECT_TRUE(CE::Shuffle(std::vector<int>{}, kNoRng).empty());
}

TEST(Selection, ShuffleOfAbsentListIsNullArgument) {
  MersenneTwister rng(1);
  EXPECT_RAISES(CE::Shuffle(kNoList, rng), Sys::ArgumentNullException, "Value cannot be null.", "collection");
}

// A list longer than 2^22: every draw stays inside the list.
TEST(Selection, ShuffleOfALongList) {
  std::vector<int> list((1 << 22) + 3);
  std::iota(list.begin(), list.end(), 0);
  MersenneTwister rng(2);
  auto shuffled = CE::Shuffle(list, rng);
  EXPECT_TRUE(IsPermutation(shuffled, list));
}

TEST(Selection, PickN) {
  std::vector<int> list{1, 2, 3};
  MersenneTwister rng(6), twin(6);
  auto seven = CE::PickN(list, rng, 7);
  ASSERT_EQ(seven.size(), 7u);
  auto p1 = CE::Shuffle(list, twin), p2 = CE::Shuffle(list, twin), p3 = CE::Shuffle(list, twin);
  std::vector<int> expected = p1;
  expected.insert(expected.end(), p2.begin(), p2.end());
  expected.push_back(p3[0]);
  EXPECT_EQ(seven, expected);
  EXPECT_TRUE(IsPermutation(std::vector<int>(seven.begin(), seven.begin() + 3), list));
  ExpectDraws(rng, twin, 0);

  MersenneTwister g(10);
  auto two = CE::PickN(list, g, 2);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_NE(two[0], two[1]);
  ExpectDraws(g, MersenneTwister(10), 3);
}

}  // namespace
