// List helpers: reading, ranges, searching, adding, storing and removing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ContainerExtention.h"
#include "ExpectRaises.h"

namespace CE = ContainerExtention;
using Ints = std::vector<int32_t>;

namespace {

const Ints* kNoList = nullptr;
Ints* kNoMutableList = nullptr;
constexpr const char* kNullRef = "Object reference not set to an instance of an object.";

struct ReadCase {
  const char* name;
  std::function<int32_t(const Ints*)> read;
  Ints list;
  int32_t expected;
};

TEST(ListAccess, ReadingFamilyAnswersDefaultsOutsideTheList) {
  const std::vector<ReadCase> cases = {
      {"Get past end", [](const Ints* l) { return CE::Get(l, 2); }, {10, 20}, 0},
      {"Get negative", [](const Ints* l) { return CE::Get(l, -1); }, {10, 20}, 0},
      {"Get inside", [](const Ints* l) { return CE::Get(l, 1); }, {10, 20}, 20},
      {"Get fallback past end", [](const Ints* l) { return CE::Get(l, 5, 99); }, {10, 20}, 99},
      {"Get fallback negative", [](const Ints* l) { return CE::Get(l, -1, 99); }, {10, 20}, 99},
      {"Get fallback empty", [](const Ints* l) { return CE::Get(l, 0, 99); }, {}, 99},
      {"GetClamp below", [](const Ints* l) { return CE::GetClamp(l, -5); }, {10, 20}, 10},
      {"GetClamp above", [](const Ints* l) { return CE::GetClamp(l, 7); }, {10, 20}, 20},
      {"GetClamp empty", [](const Ints* l) { return CE::GetClamp(l, 0); }, {}, 0},
      {"GetFirstSafe", [](const Ints* l) { return CE::GetFirstSafe(l); }, {10, 20}, 10},
      {"GetFirstSafe empty", [](const Ints* l) { return CE::GetFirstSafe(l); }, {}, 0},
      {"GetLastSafe", [](const Ints* l) { return CE::GetLastSafe(l); }, {10, 20}, 20},
      {"GetLastSafe empty", [](const Ints* l) { return CE::GetLastSafe(l); }, {}, 0},
  };
  for (const auto& c : cases) {
    Ints list = c.list;
    EXPECT_EQ(c.read(&list), c.expected) << c.name;
    EXPECT_EQ(list, c.list) << c.name << " changed the list";
  }
}

// What an absent list does, per helper: answers a default, raises, or does nothing.
TEST(ListAccess, AbsentListPerHelper) {
  EXPECT_TRUE(CE::IsEmpty(kNoList));
  EXPECT_FALSE(CE::IsNotEmpty(kNoList));
  EXPECT_EQ(CE::Get(kNoList, 0), 0);
  EXPECT_EQ(CE::Get(kNoList, 0, 7), 7);
  EXPECT_EQ(CE::GetClamp(kNoList, 3), 0);
  EXPECT_EQ(CE::GetFirstSafe(kNoList), 0);
  EXPECT_EQ(CE::GetLastSafe(kNoList), 0);
  EXPECT_TRUE(CE::GetRangeSafe(kNoList, 0, 3).empty());
  EXPECT_FALSE(CE::RemoveLast(kNoMutableList));
  EXPECT_EQ(CE::GetAndRemoveLast(kNoMutableList), 0);
  EXPECT_EQ(CE::FindAndRemove(kNoMutableList, [](int32_t) { return true; }), 0);
  EXPECT_NO_THROW(CE::Resize(kNoMutableList, 4, true));
  EXPECT_NO_THROW(CE::AddIf(kNoMutableList, 1, false));
  std::vector<std::shared_ptr<int>>* noPtrs = nullptr;
  EXPECT_NO_THROW(CE::AddNotNull(noPtrs, nullptr));
  EXPECT_TRUE(CE::ListEquals(kNoList, kNoList));
  Ints empty;
  EXPECT_FALSE(CE::ListEquals(kNoList, &empty));

  EXPECT_RAISES(CE::Last(kNoList), Sys::Exception, "List is empty");
  EXPECT_RAISES(CE::RemoveAndGetFirst(kNoMutableList), Sys::Exception, "List is empty");
  EXPECT_RAISES(CE::RemoveAndGetLast(kNoMutableList), Sys::Exception, "List is empty");

  const std::vector<std::pair<const char*, std::function<void()>>> raising = {
      {"GetLastRange", [] { CE::GetLastRange(std::shared_ptr<Ints>(), 1); }},
      {"GetLastRange pointer", [] { CE::GetLastRange(kNoList, 1); }},
      {"IndexOf2", [] { CE::IndexOf2(kNoList, [](int32_t) { return true; }); }},
      {"FindIndexValue", [] { CE::FindIndexValue(static_cast<std::vector<int*>*>(nullptr), nullptr); }},
      {"AddIf true", [] { CE::AddIf(kNoMutableList, 1, true); }},
      {"AddNotNull value", [noPtrs] { CE::AddNotNull(noPtrs, std::make_shared<int>(1)); }},
      {"AddUnique", [] { CE::AddUnique(kNoMutableList, 1); }},
      {"AddSorted", [] { CE::AddSorted(kNoMutableList, 1, [](int32_t a, int32_t b) { return a - b; }); }},
      {"ReplaceOrAdd", [] { CE::ReplaceOrAdd(kNoMutableList, 1, [](int32_t, int32_t) { return true; }); }},
      {"Set index", [] { CE::Set(kNoMutableList, 0, 1); }},
      {"Set test", [] { CE::Set(kNoMutableList, 1, [](int32_t) { return true; }); }},
      {"Compact", [] { CE::Compact(kNoMutableList); }},
      {"GetAndRemoveFirst", [] { CE::GetAndRemoveFirst(kNoMutableList); }},
      {"Sum", [] { CE::Sum(kNoList); }},
  };
  for (const auto& [name, call] : raising) {
    EXPECT_RAISES(call(), Sys::NullReferenceException, kNullRef) << name;
  }
}

TEST(ListAccess, NegativeIndexOrCountPerHelper) {
  Ints list{1, 2, 3};
  EXPECT_EQ(CE::Get(list, -1), 0);
  EXPECT_EQ(CE::GetClamp(list, -1), 1);
  EXPECT_RAISES(CE::Set(list, -1, 7), Sys::ArgumentException,
                "Index was out of range. Must be non-negative and less than the size of the collection.", "idx");
  EXPECT_RAISES(CE::GetRangeSafe(list, -1, 2), Sys::ArgumentException, "Non-negative number required.", "startIndex");
  EXPECT_RAISES(CE::GetRangeSafe(list, 0, -1), Sys::ArgumentException, "Non-negative number required.", "count");
  // A start at or past the end answers an empty list before the count is looked at.
  EXPECT_TRUE(CE::GetRangeSafe(list, 3, -1).empty());
  EXPECT_RAISES(CE::GetLastRange(list, -1), Sys::ArgumentException, "Non-negative number required.", "count");
  CE::Resize(list, -2, true);
  EXPECT_EQ(list, (Ints{1, 2, 3}));
}

TEST(ListAccess, EmptyListRemovalFamily) {
  Ints list;
  EXPECT_RAISES(CE::Last(list), Sys::Exception, "List is empty");
  EXPECT_RAISES(CE::RemoveAndGetFirst(list), Sys::Exception, "List is empty");
  EXPECT_RAISES(CE::RemoveAndGetLast(list), Sys::Exception, "List is empty");
  EXPECT_EQ(CE::GetAndRemoveFirst(list), 0);
  EXPECT_EQ(CE::GetAndRemoveLast(list), 0);
  EXPECT_FALSE(CE::RemoveLast(list));
  EXPECT_TRUE(list.empty());
}

TEST(ListAccess, RemovalTakesTheNamedEnd) {
  Ints list{1, 2, 3, 4};
  EXPECT_EQ(CE::RemoveAndGetFirst(list), 1);
  EXPECT_EQ(CE::RemoveAndGetLast(list), 4);
  EXPECT_EQ(CE::GetAndRemoveFirst(list), 2);
  EXPECT_EQ(CE::Last(list), 3);
  EXPECT_TRUE(CE::RemoveLast(list));
  EXPECT_TRUE(list.empty());
}

TEST(ListAccess, Ranges) {
  Ints five{1, 2, 3, 4, 5};
  EXPECT_EQ(CE::GetRangeSafe(five, 3, 10), (Ints{4, 5}));
  EXPECT_TRUE(CE::GetRangeSafe(five, 5, 1).empty());
  EXPECT_EQ(CE::GetRangeSafe(five, 0, 5), five);

  auto three = std::make_shared<Ints>(Ints{1, 2, 3});
  EXPECT_EQ(CE::GetLastRange(three, 5), three);
  EXPECT_EQ(CE::GetLastRange(three, 3), three);
  auto two = CE::GetLastRange(three, 2);
  EXPECT_NE(two, three);
  EXPECT_EQ(*two, (Ints{2, 3}));
  auto none = CE::GetLastRange(three, 0);
  EXPECT_NE(none, three);
  EXPECT_TRUE(none->empty());
  EXPECT_EQ(CE::GetLastRange(*three, 2), (Ints{2, 3}));
  EXPECT_EQ(CE::GetLastRange(three.get(), 2), (Ints{2, 3}));
  EXPECT_EQ(CE::GetLastRange(three.get(), 9), (Ints{1, 2, 3}));
}

TEST(ListAccess, Searching) {
  Ints list{5, 6, 7, 6};
  EXPECT_EQ(CE::IndexOf2(list, [](int32_t v) { return v == 6; }), 1);
  EXPECT_EQ(CE::IndexOf2(list, [](int32_t v) { return v > 9; }), -1);

  auto a = std::make_shared<std::string>("a");
  auto equalToA = std::make_shared<std::string>("a");
  std::vector<std::shared_ptr<std::string>> refs{nullptr, a};
  EXPECT_EQ(CE::FindIndexValue(refs, a), 1);
  EXPECT_EQ(CE::FindIndexValue(refs, equalToA), -1);
  EXPECT_EQ(CE::FindIndexValue(refs, nullptr), 0);
}

TEST(ListAccess, Adding) {
  Ints list{1};
  CE::AddIf(list, 2, true);
  CE::AddIf(list, 3, false);
  CE::AddUnique(list, 2);
  CE::AddUnique(list, 4);
  EXPECT_EQ(list, (Ints{1, 2, 4}));

  std::vector<std::shared_ptr<int>> refs;
  CE::AddNotNull(refs, nullptr);
  CE::AddNotNull(refs, std::make_shared<int>(1));
  EXPECT_EQ(refs.size(), 1u);

  Ints pairs{1, 5, 1};
  CE::ReplaceOrAdd(pairs, 9, [](int32_t element, int32_t val) { return element == 1 && val == 9; });
  EXPECT_EQ(pairs, (Ints{9, 5, 1}));
  CE::ReplaceOrAdd(pairs, 8, [](int32_t, int32_t) { return false; });
  EXPECT_EQ(pairs, (Ints{9, 5, 1, 8}));
}

TEST(ListAccess, AddSortedPositions) {
  struct Case {
    int32_t item;
    int32_t index;
  };
  const std::vector<Case> cases = {{6, 4}, {5, 4}, {1, 0}, {0, 0}, {4, 3}, {3, 1}, {2, 1}};
  for (const auto& c : cases) {
    Ints list{1, 3, 3, 5};
    int calls = 0;
    CE::AddSorted(list, c.item, [&calls](int32_t element, int32_t item) {
      ++calls;
      return element < item ? -1 : (element > item ? 1 : 0);
    });
    ASSERT_EQ(list.size(), 5u) << c.item;
    EXPECT_EQ(list[static_cast<size_t>(c.index)], c.item) << c.item;
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end())) << c.item;
    if (c.item >= 5 || c.item <= 1) {
      EXPECT_LE(calls, 2) << c.item;
    }
  }
}

TEST(ListAccess, AddSortedKeepsEqualItemsInArrivalOrder) {
  using Tagged = std::pair<int, char>;
  std::vector<Tagged> list;
  auto byKey = [](const Tagged& a, const Tagged& b) { return a.first - b.first; };
  for (Tagged t : {Tagged{2, 'a'}, Tagged{2, 'b'}, Tagged{1, 'c'}, Tagged{1, 'd'}}) CE::AddSorted(list, t, byKey);
  // An item equal to the last goes after it, one equal to the first before it.
  EXPECT_EQ(list, (std::vector<Tagged>{{1, 'd'}, {1, 'c'}, {2, 'a'}, {2, 'b'}}));
}

TEST(ListAccess, AbsentCallerFunctionsRaiseOnlyWhenCalled) {
  std::function<int(int32_t, int32_t)> noComparer;
  std::function<bool(int32_t)> noPredicate;
  Ints empty;
  EXPECT_NO_THROW(CE::AddSorted(empty, 1, noComparer));
  EXPECT_EQ(empty, (Ints{1}));
  EXPECT_RAISES(CE::AddSorted(empty, 2, noComparer), Sys::NullReferenceException, kNullRef);
  EXPECT_EQ(empty, (Ints{1}));
  EXPECT_RAISES(CE::FindAndRemove(empty, noPredicate), Sys::NullReferenceException, kNullRef);
  Ints none;
  EXPECT_EQ(CE::FindAndRemove(none, noPredicate), 0);
  EXPECT_EQ(CE::IndexOf2(none, noPredicate), -1);
}

TEST(ListAccess, CallerErrorsLeaveTheListUnchanged) {
  Ints list{1, 2, 3};
  auto failing = [](int32_t) -> bool { throw Sys::InvalidOperationException("boom"); };
  EXPECT_RAISES(CE::FindAndRemove(list, failing), Sys::InvalidOperationException, "boom");
  EXPECT_RAISES(CE::Set(list, 9, failing), Sys::InvalidOperationException, "boom");
  EXPECT_EQ(list, (Ints{1, 2, 3}));
}

// Caller functions that change the list they were handed: the helper never
// reads or writes outside it and always ends.
TEST(ListAccess, CallerFunctionsThatChangeTheList) {
  const char* outOfRange = "Index was out of range. Must be non-negative and less than the size of the collection.";
  const char* modified = "Collection was modified; enumeration operation may not execute.";
  Ints list;
  auto clearing = [&list](auto&&...) {
    list.clear();
    return true;
  };
  const std::vector<std::pair<const char*, std::function<void()>>> shortened = {
      {"ReplaceOrAdd", [&] { CE::ReplaceOrAdd(list, 9, clearing); }},
      {"Set test", [&] { CE::Set(list, 9, clearing); }},
      {"FindAndRemove", [&] { CE::FindAndRemove(list, clearing); }},
      {"AddSorted",
       [&] {
         // The search meets 5 first, then would read index 3 of what is left.
         list = {1, 3, 5, 7, 9};
         CE::AddSorted(list, 6, [&list](int32_t a, int32_t b) {
           if (a == 5) list.resize(2);
           return a - b;
         });
       }},
      {"AddSorted emptied",
       [&] {
         CE::AddSorted(list, 4, [&list](int32_t, int32_t) {
           list.clear();
           return 1;
         });
       }},
  };
  for (const auto& [name, call] : shortened) {
    list = {1, 3, 5};
    EXPECT_RAISES(call(), Sys::ArgumentException, outOfRange, "index") << name;
  }

  auto growing = [&list](auto&&...) {
    list.push_back(0);
    return 1;
  };
  const std::vector<std::pair<const char*, std::function<void()>>> grown = {
      {"Count", [&] { CE::Count(list, growing); }},
      {"ConvertAllSafe", [&] { CE::ConvertAllSafe(list, growing); }},
      {"ConvertAllWithoutNull", [&] { CE::ConvertAllWithoutNull(list, growing); }},
  };
  for (const auto& [name, call] : grown) {
    list = {1, 3, 5};
    EXPECT_RAISES(call(), Sys::InvalidOperationException, modified) << name;
  }
}

// A caller function that grows the list and then reads its argument still
// reads the element it was given, not storage the list has freed.
TEST(ListAccess, CallerFunctionsGetACopyOfTheElement) {
  using Texts = std::vector<std::string>;
  const std::string text(64, 't');
  Texts list;
  bool grown = false;
  std::vector<std::size_t> seen;
  auto growThenRead = [&](const std::string& element, auto&&...) -> int {
    if (!grown) {
      grown = true;
      list.insert(list.end(), 64, text);
    }
    seen.push_back(element.size());
    return 0;
  };
  const std::vector<std::pair<const char*, std::function<void()>>> calls = {
      {"IndexOf2", [&] { CE::IndexOf2(list, growThenRead); }},
      {"AddSorted", [&] { CE::AddSorted(list, text, growThenRead); }},
      {"ReplaceOrAdd", [&] { CE::ReplaceOrAdd(list, text, growThenRead); }},
      {"Set test", [&] { CE::Set(list, text, growThenRead); }},
      {"FindAndRemove", [&] { CE::FindAndRemove(list, growThenRead); }},
      {"Count", [&] { CE::Count(list, growThenRead); }},
      {"ConvertAll", [&] { CE::ConvertAll(list, growThenRead); }},
      {"ConvertAllSafe", [&] { CE::ConvertAllSafe(list, growThenRead); }},
      {"ConvertAllWithoutNull", [&] { CE::ConvertAllWithoutNull(list, growThenRead); }},
  };
  for (const auto& [name, call] : calls) {
    list = Texts{text, text};
    list.shrink_to_fit();
    grown = false;
    seen.clear();
    try {
      call();
    } catch (const Sys::InvalidOperationException&) {
      // The walks that must see every element once end here; the read came first.
    }
    ASSERT_FALSE(seen.empty()) << name;
    for (std::size_t size : seen) EXPECT_EQ(size, text.size()) << name;
  }
}

TEST(ListAccess, Storing) {
  Ints one{1};
  CE::Set(one, 3, 7);
  EXPECT_EQ(one, (Ints{1, 0, 0, 7}));
  CE::Set(one, 1, 5);
  EXPECT_EQ(one, (Ints{1, 5, 0, 7}));
  CE::Set(one, 8, [](int32_t v) { return v == 0; });
  EXPECT_EQ(one, (Ints{1, 5, 8, 7}));
  CE::Set(one, 4, [](int32_t v) { return v > 100; });
  EXPECT_EQ(one, (Ints{1, 5, 8, 7, 4}));

  struct Case {
    Ints list;
    int32_t count;
    bool reset;
    Ints expected;
  };
  const std::vector<Case> cases = {
      {{1, 2, 3}, 5, false, {1, 2, 3, 0, 0}},
      {{1, 2, 3}, 2, true, {0, 0, 3}},
      {{1, 2, 3}, 5, true, {0, 0, 0, 0, 0}},
      {{1, 2, 3}, 0, true, {1, 2, 3}},
  };
  for (auto c : cases) {
    CE::Resize(c.list, c.count, c.reset);
    EXPECT_EQ(c.list, c.expected) << c.count << " " << c.reset;
  }
}

TEST(ListAccess, FindAndRemoveAndCompact) {
  Ints list{1, 4, 6, 3};
  EXPECT_EQ(CE::FindAndRemove(list, [](int32_t v) { return v % 2 == 0; }), 4);
  EXPECT_EQ(list, (Ints{1, 6, 3}));
  EXPECT_EQ(CE::FindAndRemove(list, [](int32_t v) { return v > 9; }), 0);
  EXPECT_EQ(list, (Ints{1, 6, 3}));

  auto a = std::make_shared<int>(1);
  auto b = std::make_shared<int>(2);
  std::vector<std::shared_ptr<int>> refs{a, nullptr, b, nullptr};
  CE::Compact(refs);
  EXPECT_EQ(refs, (std::vector<std::shared_ptr<int>>{a, b}));

  std::vector<std::optional<int>> optionals{std::nullopt, 1, std::nullopt, 2};
  CE::Compact(optionals);
  EXPECT_EQ(optionals, (std::vector<std::optional<int>>{1, 2}));

  Ints plain{0, 1, 0};
  CE::Compact(plain);
  EXPECT_EQ(plain, (Ints{0, 1, 0}));
}

TEST(ListAccess, IntegerLists) {
  EXPECT_EQ(CE::Sum(Ints{2147483647, 1}), -2147483648);
  EXPECT_EQ(CE::Sum(Ints{}), 0);
  EXPECT_EQ(CE::Sum(std::make_shared<Ints>(Ints{1, 2})), 3);
  Ints empty;
  EXPECT_FALSE(CE::ListEquals(kNoList, &empty));
  EXPECT_FALSE(CE::ListEquals(Ints{1, 2}, Ints{2, 1}));
  EXPECT_FALSE(CE::ListEquals(Ints{1, 2}, Ints{1, 2, 3}));
  EXPECT_TRUE(CE::ListEquals(Ints{1, 2}, Ints{1, 2}));
}

TEST(ListAccess, SharedListsAreAcceptedLikePointers) {
  std::shared_ptr<Ints> none;
  auto some = std::make_shared<Ints>(Ints{4});
  EXPECT_TRUE(CE::IsEmpty(none));
  EXPECT_EQ(CE::Last(some), 4);
  CE::Set(some, 2, 9);
  EXPECT_EQ(*some, (Ints{4, 0, 9}));
}

}  // namespace
