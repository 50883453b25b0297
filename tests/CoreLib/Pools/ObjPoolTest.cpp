// Object pools: ObjPool's flushed guard, list and map pools, scoped handles.
// Each test pools its own types, so every pool starts empty.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ExpectRaises.h"
#include "ObjPool/DictionaryPool.h"
#include "ObjPool/ListPool.h"
#include "ObjPool/ObjPool.h"

using BraskCoreLib::ObjPool::DictionaryPool;
using BraskCoreLib::ObjPool::DictionaryPooled;
using BraskCoreLib::ObjPool::IFlushable;
using BraskCoreLib::ObjPool::ListPool;
using BraskCoreLib::ObjPool::ListPooled;
using BraskCoreLib::ObjPool::ObjPool;

namespace {

// The text that the object, list and map pools all raise for null.
constexpr const char* kNullRef = "Object reference not set to an instance of an object.";

// The number makes each instantiation a type of its own and so gives each test its own pool;
// objects released in one test cannot turn up in another.
template <int Tag>
class Flushable : public IFlushable {
 public:
  // The pool sets this flag on release and clears it on Get. It is how a second release of the
  // same object is recognised.
  bool GetFlushed() override { return m_flushed; }
  void SetFlushed(bool flushed) override { m_flushed = flushed; }
  // Gives the object back through self_, so self_ must be set first. Without it Self returns null,
  // and releasing null raises.
  void Flush() override { ObjPool<Flushable>::Release(Self()); }
  std::shared_ptr<Flushable> Self() { return self_.lock(); }
  // Weak, so that the object does not keep itself alive.
  std::weak_ptr<Flushable> self_;

 private:
  bool m_flushed = false;
};

TEST(ObjPool, EmptyPoolMakesANewHeldObject) {
  auto a = ObjPool<Flushable<1>>::Get();
  ASSERT_NE(a, nullptr);
  EXPECT_FALSE(a->GetFlushed());
  // The first object is still held, so the pool is empty again and must make another.
  EXPECT_NE(ObjPool<Flushable<1>>::Get(), a);
}

TEST(ObjPool, DoubleReleaseIsIgnored) {
  using P = ObjPool<Flushable<2>>;
  auto a = P::Get();
  P::Release(a);
  EXPECT_TRUE(a->GetFlushed());
  // The flag set by the first release makes this one a no-op. Stored twice, the object would go to
  // two holders, and the last Get of this test would return it again.
  P::Release(a);
  EXPECT_EQ(P::Get(), a);
  EXPECT_FALSE(a->GetFlushed());
  EXPECT_NE(P::Get(), a);
}

TEST(ObjPool, ReuseIsLastInFirstOut) {
  using P = ObjPool<Flushable<3>>;
  auto a = P::Get();
  auto b = P::Get();
  P::Release(a);
  P::Release(b);
  EXPECT_EQ(P::Get(), b);
  EXPECT_EQ(P::Get(), a);
}

TEST(ObjPool, ObjectMadeOutsideJoinsThePool) {
  using T = Flushable<4>;
  // A fresh object's flag is false, so the pool accepts it like one of its own.
  auto outside = std::make_shared<T>();
  ObjPool<T>::Release(outside);
  EXPECT_EQ(ObjPool<T>::Get(), outside);
}

TEST(ObjPool, FlushThroughTheObjectGivesItBackOnce) {
  using T = Flushable<5>;
  auto a = ObjPool<T>::Get();
  // Flush needs this link to pass an owning pointer to the pool. The second Flush is ignored
  // because of the flag.
  a->self_ = a;
  a->Flush();
  a->Flush();
  EXPECT_EQ(ObjPool<T>::Get(), a);
  EXPECT_NE(ObjPool<T>::Get(), a);
}

TEST(ObjPool, NullReleaseRaisesForEveryPool) {
  EXPECT_RAISES(ObjPool<Flushable<6>>::Release(nullptr), Sys::NullReferenceException, kNullRef);
  EXPECT_RAISES(ListPool<int>::Release(nullptr), Sys::NullReferenceException, kNullRef);
  EXPECT_RAISES((DictionaryPool<int, int>::Release(nullptr)), Sys::NullReferenceException, kNullRef);
  // The refused null was not stored: the pool still makes a real object.
  EXPECT_NE(ObjPool<Flushable<6>>::Get(), nullptr);
}

// Lists are pooled by element type, so this type gives the test a pool to itself.
struct ListTag {
  int v = 0;
  bool operator==(const ListTag&) const = default;
};

TEST(ListPool, ReleasedListComesBackEmptyWithItsCapacity) {
  std::vector<ListTag>* first = nullptr;
  {
    auto pooled = ListPool<ListTag>::Get();
    EXPECT_EQ(pooled.Count(), 0);
    for (int i = 0; i < 100; ++i) pooled.Add({i});
    // Kept only to compare addresses. The handle gives the list back at the closing brace.
    first = &pooled.GetList();
  }
  auto again = ListPool<ListTag>::Get();
  EXPECT_EQ(&again.GetList(), first);
  EXPECT_EQ(again.Count(), 0);
  // The list was emptied but kept its storage, which is the gain of reusing it.
  EXPECT_GE(again.GetList().capacity(), 100u);
}

TEST(ListPool, HandleGivesItsListBackOnce) {
  // A local type is distinct in each test, even under the same name, so this pool starts empty.
  struct Tag {};
  auto pooled = ListPool<Tag>::Get();
  auto* list = &pooled.GetList();
  pooled.Dispose();
  // If the second Dispose stored the list again, a and b below would share one list.
  pooled.Dispose();
  auto a = ListPool<Tag>::Get();
  auto b = ListPool<Tag>::Get();
  EXPECT_EQ(&a.GetList(), list);
  EXPECT_NE(&b.GetList(), list);
  // A disposed handle holds no list, so access raises instead of reaching a list that may belong
  // to someone else by now.
  EXPECT_RAISES(pooled.GetList(), Sys::NullReferenceException, kNullRef);
}

TEST(ListPool, MovedHandleGivesBackOnlyFromItsNewOwner) {
  struct Tag {};
  std::vector<Tag>* list = nullptr;
  {
    auto pooled = ListPool<Tag>::Get();
    list = &pooled.GetList();
    // At the closing brace moved gives the list back, while pooled, now empty, gives back nothing.
    // That is why only one of the two Gets below finds the list.
    ListPooled<Tag> moved = std::move(pooled);
    // A handle made without a pool may be disposed, but any use of its list raises.
    ListPooled<Tag> nothing;
    nothing.Dispose();
    EXPECT_RAISES(nothing.Count(), Sys::NullReferenceException, kNullRef);
  }
  auto a = ListPool<Tag>::Get();
  auto b = ListPool<Tag>::Get();
  EXPECT_EQ(&a.GetList(), list);
  EXPECT_NE(&b.GetList(), list);
}

TEST(ListPool, HandleForwardsToItsList) {
  auto pooled = ListPool<std::string>::Get();
  EXPECT_RAISES(pooled.Last(), Sys::Exception, "List is empty");
  pooled.Add("a");
  pooled.AddRange(std::vector<std::string>{"b", "c"});
  EXPECT_EQ(pooled.Count(), 3);
  EXPECT_TRUE(pooled.Contains("b"));
  EXPECT_FALSE(pooled.Contains("z"));
  EXPECT_EQ(pooled.Last(), "c");
  EXPECT_EQ(pooled.FindIndex([](const std::string& s) { return s == "c"; }), 2);
  EXPECT_EQ(pooled.FindIndex([](const std::string& s) { return s.empty(); }), -1);
  // Source and target are the same vector. Growing it can move the elements while they are being
  // read, and its end moves too; the result must still be 3 + 3 = 6 elements.
  pooled.AddRange(pooled.GetList());  // its own elements, appended once
  EXPECT_EQ(pooled.GetList(), (std::vector<std::string>{"a", "b", "c", "a", "b", "c"}));
  EXPECT_EQ(pooled[1], "b");
  const char* outOfRange = "Index was out of range. Must be non-negative and less than the size of the collection.";
  // With six elements, 6 is the first index past the end. Indices are signed, so -1 is refused
  // with the same message.
  EXPECT_RAISES(pooled[6], Sys::ArgumentException, outOfRange, "index");
  EXPECT_RAISES(pooled[-1], Sys::ArgumentException, outOfRange, "index");
}

// Lists of bool hold bits: the handle answers plain values, never references to temporaries.
TEST(ListPool, HandleOfBoolLists) {
  auto pooled = ListPool<bool>::Get();
  pooled.Add(true);
  pooled.Add(false);
  EXPECT_TRUE(pooled[0]);
  EXPECT_FALSE(pooled.Last());
  EXPECT_TRUE(pooled.Contains(false));
  EXPECT_EQ(pooled.FindIndex([](bool b) { return !b; }), 1);
}

TEST(DictionaryPool, HandleGivesItsMapBackOnceEmptied) {
  // The key brings its own equality and hash code for the map to use.
  struct Key {
    int k = 0;
    bool operator==(const Key&) const = default;
    int32_t GetHashCode() const { return k; }
  };
  using Pool = DictionaryPool<Key, int>;
  auto pooled = Pool::Get();
  auto* map = &pooled.GetDictionary();
  pooled.Add({1}, 10);
  EXPECT_TRUE(pooled.ContainsKey({1}));
  EXPECT_FALSE(pooled.ContainsKey({2}));
  // The refused Add changes nothing: the count stays 1 and the stored value stays 10.
  EXPECT_RAISES(pooled.Add({1}, 11), Sys::ArgumentException, "An item with the same key has already been added.",
                "key");
  EXPECT_EQ(pooled.Count(), 1);
  EXPECT_EQ(pooled.GetDictionary().at({1}), 10);
  pooled.Dispose();
  // As with lists, a second Dispose must not store the map twice; otherwise a and b below would be
  // the same map.
  pooled.Dispose();
  DictionaryPooled<Key, int> nothing;
  nothing.Dispose();
  auto a = Pool::Get();
  auto b = Pool::Get();
  EXPECT_EQ(&a.GetDictionary(), map);
  EXPECT_EQ(a.Count(), 0);
  EXPECT_NE(&b.GetDictionary(), map);
}

TEST(DictionaryPool, NullKeyIsRefused) {
  auto pooled = DictionaryPool<std::shared_ptr<int>, int>::Get();
  // The null key is refused before anything is inserted, so the count is still 0 afterwards.
  EXPECT_RAISES(pooled.Add(nullptr, 1), Sys::ArgumentNullException, "Value cannot be null.", "key");
  EXPECT_RAISES(pooled.ContainsKey(nullptr), Sys::ArgumentNullException, "Value cannot be null.", "key");
  EXPECT_EQ(pooled.Count(), 0);
}

}  // namespace
