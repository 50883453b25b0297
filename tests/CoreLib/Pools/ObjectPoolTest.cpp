/*
 * Checks a pool that keeps returned objects in an available list and, when tracking is on, the
 * objects it handed out in a dispatched list. Get takes an available object or asks a creation
 * policy for a new one; Return and ReturnAll bring objects back, and Clear passes the live objects
 * of both lists to the policy. Counting policies record these calls, which lets the tests tell
 * reuse from creation. Later tests pool engine objects, which read as null once destroyed, and
 * clear the active scene at their end so that their objects do not carry over.
 */
#include "ObjPool/ObjectPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ExpectRaises.h"
#include "Sys/Exception.h"
#include "Tovra/Behaviour.h"
#include "Tovra/Object.h"
#include "Tovra/Scene.h"

namespace {

const char* const kNullRef = "Object reference not set to an instance of an object.";

using BraskCoreLib::ObjPool::DefaultCreationPolicy;
using BraskCoreLib::ObjPool::DefaultObjectPool;
using BraskCoreLib::ObjPool::ICreationPolicy;
using BraskCoreLib::ObjPool::InstantiateCreationPolicy;
using BraskCoreLib::ObjPool::ObjectPool;

struct Item {
  int id = 0;
};
using ItemRef = std::shared_ptr<Item>;

// Counts what the pool asks of it; can be told to make nothing.
class CountingPolicy : public ICreationPolicy<Item> {
 public:
  // The count rises before the null check, so a call that returns nothing is counted too. Ids
  // start at 1 and show how many calls came before.
  ItemRef Create() override {
    ++created;
    if (giveNull) return nullptr;
    auto item = std::make_shared<Item>();
    item->id = created;
    return item;
  }
  // Keeps a hold on what it was given, so tests can compare the destroyed objects by identity
  // afterwards.
  void Destroy(ItemRef o) override { destroyed.push_back(o); }
  int created = 0;
  bool giveNull = false;
  std::vector<ItemRef> destroyed;
};

class CountingPool : public ObjectPool<Item> {
 public:
  CountingPool(bool useDispatched, std::shared_ptr<CountingPolicy> policy) : ObjectPool<Item>(useDispatched, policy) {}
};

// Passes no policy, so this pool can hand out only what was returned to it.
class NoPolicyPool : public ObjectPool<Item> {
 public:
  explicit NoPolicyPool(bool useDispatched) : ObjectPool<Item>(useDispatched) {}
};

TEST(ObjectPool, GetOnEmptyPoolMakesNew) {
  for (bool tracking : {false, true}) {
    DefaultObjectPool<Item> pool(tracking);
    ItemRef a = pool.Get();
    ASSERT_NE(a, nullptr);
    // Nobody keeps this second object, but a tracking pool still lists it: the size below is 2.
    EXPECT_NE(pool.Get(), a);
    EXPECT_TRUE(pool.availableObjects().empty());
    if (tracking) {
      ASSERT_NE(pool.dispatchedObjects(), nullptr);
      ASSERT_EQ(pool.dispatchedObjects()->size(), 2u);
      EXPECT_EQ((*pool.dispatchedObjects())[0], a);
    } else {
      // Without tracking there is no dispatched list at all: the pointer is null, not an empty
      // list.
      EXPECT_EQ(pool.dispatchedObjects(), nullptr);
    }
  }
}

TEST(ObjectPool, TrackingRefusesStrangersAndSecondReturns) {
  DefaultObjectPool<Item> pool(true);
  ItemRef a = pool.Get();
  // With tracking, Return takes only what is in the dispatched list. This object was not handed
  // out by the pool, and a is no longer in the list at its second return.
  pool.Return(std::make_shared<Item>());
  EXPECT_TRUE(pool.availableObjects().empty());
  pool.Return(a);
  pool.Return(a);
  EXPECT_EQ(pool.availableObjects(), std::vector<ItemRef>{a});
  EXPECT_TRUE(pool.dispatchedObjects()->empty());
  pool.Return(nullptr);
  EXPECT_EQ(pool.availableObjects().size(), 1u);
  EXPECT_EQ(pool.Get(), a);
}

TEST(ObjectPool, WithoutTrackingReturnsAreTakenAsTheyCome) {
  DefaultObjectPool<Item> pool(false);
  ItemRef a = pool.Get();
  pool.Return(a);
  // Without tracking nothing detects the repeat: a is stored twice and the two Gets below both
  // return it. Callers must return each object once. Null is still dropped.
  pool.Return(a);
  pool.Return(nullptr);
  EXPECT_EQ(pool.availableObjects().size(), 2u);
  EXPECT_EQ(pool.Get(), a);
  EXPECT_EQ(pool.Get(), a);
  ItemRef stranger = std::make_shared<Item>();
  pool.Return(stranger);
  EXPECT_EQ(pool.Get(), stranger);
  pool.ReturnAll();  // nothing to do without tracking
  EXPECT_TRUE(pool.availableObjects().empty());
}

TEST(ObjectPool, ReturnAllGivesBackInReverseSoGetsRepeatTheOrder) {
  DefaultObjectPool<Item> pool(true);
  ItemRef a = pool.Get(), b = pool.Get(), c = pool.Get();
  pool.ReturnAll();
  // Get takes from the end of this list, so storing c, b, a makes the next Gets return a, b, c,
  // the order in which they were first handed out.
  EXPECT_EQ(pool.availableObjects(), (std::vector<ItemRef>{c, b, a}));
  EXPECT_TRUE(pool.dispatchedObjects()->empty());
  EXPECT_EQ(pool.Get(), a);
  EXPECT_EQ(pool.Get(), b);
  EXPECT_EQ(pool.Get(), c);
}

// A caller may hand back an entry of the dispatched list itself.
TEST(ObjectPool, ReturnOfAnEntryOfTheDispatchedList) {
  DefaultObjectPool<Item> pool(true);
  pool.Get()->id = 1;
  pool.Get()->id = 2;
  pool.Get()->id = 3;
  // The argument refers to an element of the very list that Return erases from. Object 3 must
  // survive the erase and arrive in the available list, though no one else holds it.
  pool.Return(pool.dispatchedObjects()->back());  // the pool's only hold on it
  pool.Return(pool.dispatchedObjects()->front());
  ASSERT_EQ(pool.availableObjects().size(), 2u);
  EXPECT_EQ(pool.availableObjects()[0]->id, 3);
  EXPECT_EQ(pool.availableObjects()[1]->id, 1);
  ASSERT_EQ(pool.dispatchedObjects()->size(), 1u);
  EXPECT_EQ(pool.dispatchedObjects()->front()->id, 2);
}

TEST(ObjectPool, GetRemovesByValue) {
  DefaultObjectPool<Item> pool(false);
  ItemRef a = std::make_shared<Item>(), b = std::make_shared<Item>();
  // Get returns the last entry but removes the first one equal to it. From a, b, a it returns a
  // and leaves b, a; taking off the last entry would leave a, b.
  pool.availableObjects() = {a, b, a};
  EXPECT_EQ(pool.Get(), a);
  EXPECT_EQ(pool.availableObjects(), (std::vector<ItemRef>{b, a}));
  EXPECT_EQ(pool.Get(), a);
  EXPECT_EQ(pool.availableObjects(), std::vector<ItemRef>{b});
}

TEST(ObjectPool, ClearDestroysEveryObjectOnceAndEmptiesBothLists) {
  auto policy = std::make_shared<CountingPolicy>();
  CountingPool pool(true, policy);
  ItemRef a = pool.Get(), b = pool.Get(), c = pool.Get();
  pool.Return(b);
  pool.Clear();
  // b was in the available list, a and c in the dispatched one; Clear goes through both.
  EXPECT_EQ(policy->destroyed.size(), 3u);
  for (const ItemRef& o : {a, b, c}) EXPECT_EQ(std::count(policy->destroyed.begin(), policy->destroyed.end(), o), 1);
  EXPECT_TRUE(pool.availableObjects().empty());
  EXPECT_TRUE(pool.dispatchedObjects()->empty());
  // Still usable: new objects afterwards.
  ItemRef d = pool.Get();
  // The policy had made three objects before, so id 4 proves that a new one was made and none
  // reused.
  EXPECT_EQ(d->id, 4);
}

TEST(ObjectPool, DefaultPolicyDestroysNothing) {
  DefaultObjectPool<Item> pool(true);
  ItemRef a = pool.Get();
  a->id = 5;
  pool.Clear();
  EXPECT_EQ(a->id, 5);
  EXPECT_EQ(a.use_count(), 1);  // the pool dropped its hold
  DefaultCreationPolicy<Item> policy;
  EXPECT_NE(policy.Create(), nullptr);
}

TEST(ObjectPool, NullFromPolicyIsRecordedAndDroppedByReturnAll) {
  auto policy = std::make_shared<CountingPolicy>();
  policy->giveNull = true;
  CountingPool pool(true, policy);
  EXPECT_EQ(pool.Get(), nullptr);
  // Get records whatever the policy returned, null included.
  ASSERT_EQ(pool.dispatchedObjects()->size(), 1u);
  // Returning null does not match that null entry: it is ignored and the entry stays.
  pool.Return(nullptr);
  EXPECT_EQ(pool.dispatchedObjects()->size(), 1u);
  policy->giveNull = false;
  ItemRef real = pool.Get();
  pool.ReturnAll();  // ends: the null entry is dropped
  EXPECT_TRUE(pool.dispatchedObjects()->empty());
  EXPECT_EQ(pool.availableObjects(), std::vector<ItemRef>{real});
  policy->giveNull = true;
  // This Get takes real from the available list, so the policy is not asked and its setting plays
  // no part. Clear then destroys real, once.
  pool.Get();
  pool.Clear();
  EXPECT_EQ(policy->destroyed, std::vector<ItemRef>{real});
  EXPECT_TRUE(pool.dispatchedObjects()->empty());
}

TEST(ObjectPool, WithoutPolicyOnlyReturnedObjectsComeOut) {
  NoPolicyPool pool(false);
  // An empty pool without a policy has nobody to ask, so Get raises.
  EXPECT_RAISES(pool.Get(), Sys::NullReferenceException, kNullRef);
  pool.Clear();  // nothing to destroy: no error
  ItemRef a = std::make_shared<Item>();
  pool.Return(a);
  EXPECT_EQ(pool.Get(), a);
  pool.Return(a);
  // Clear needs the policy only when there is an object to destroy, as there is now.
  EXPECT_RAISES(pool.Clear(), Sys::NullReferenceException, kNullRef);
  NoPolicyPool tracked(true);
  EXPECT_RAISES(tracked.Get(), Sys::NullReferenceException, kNullRef);
  // The failed Get left no entry in the dispatched list.
  EXPECT_TRUE(tracked.dispatchedObjects()->empty());
}

// Engine objects are held as Tovra::Ref: a destroyed one counts as null.
class GameObjectPolicy : public ICreationPolicy<Tovra::GameObject> {
 public:
  Tovra::Ref<Tovra::GameObject> Create() override { return Tovra::GameObject::Create("pooled").get(); }
  void Destroy(Tovra::Ref<Tovra::GameObject> o) override {
    ++destroyed;
    // Destroys at once, so references to the object read as null as soon as Clear returns.
    Tovra::Object::DestroyImmediate(o.get());
  }
  int destroyed = 0;
};

// Opens the base constructor to any policy for T, with tracking on.
template <class T>
class ObjectPoolOf : public ObjectPool<T> {
 public:
  explicit ObjectPoolOf(std::shared_ptr<ICreationPolicy<T>> policy) : ObjectPool<T>(true, std::move(policy)) {}
};

class GameObjectPool : public ObjectPool<Tovra::GameObject> {
 public:
  explicit GameObjectPool(std::shared_ptr<GameObjectPolicy> policy) : ObjectPool(true, std::move(policy)) {}
};

TEST(ObjectPool, EngineObjectsDestroyedCountAsNull) {
  auto policy = std::make_shared<GameObjectPolicy>();
  GameObjectPool pool(policy);
  auto a = pool.Get(), b = pool.Get();
  ASSERT_TRUE(a);
  ASSERT_TRUE(b);
  Tovra::Object::DestroyImmediate(a.get());
  EXPECT_FALSE(a);
  pool.Return(a);  // a destroyed object is ignored
  EXPECT_TRUE(pool.availableObjects().empty());
  pool.Clear();  // only the live one reaches the policy
  // The test destroyed a itself, so the policy is called for b alone.
  EXPECT_EQ(policy->destroyed, 1);
  EXPECT_FALSE(b);
  EXPECT_TRUE(pool.dispatchedObjects()->empty());
  Tovra::Scene::Active().Clear();
}

// Cloneable supplies the copying that Instantiate needs; a plain Behaviour is refused in the last
// test.
class Bullet : public Tovra::Cloneable<Bullet, Tovra::Behaviour> {
 public:
  int damage = 0;
};

TEST(ObjectPool, InstantiatePolicyClonesTheTemplateWhileItLives) {
  auto templ = Tovra::GameObject::Create("Bullet");
  auto* proto = templ->AddComponent<Bullet>();
  // Set before the first Get, so the clones below must carry 7 and not the default 0.
  proto->damage = 7;
  Tovra::GameObject::Create("Trail")->SetParent(templ.get());
  auto policy = std::make_shared<InstantiateCreationPolicy<Bullet>>(proto);
  ObjectPoolOf<Bullet> pool(policy);

  auto first = pool.Get(), second = pool.Get();
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  EXPECT_NE(first.get(), second.get());
  EXPECT_NE(first.get(), proto);
  EXPECT_EQ(first->damage, 7);
  // The policy is given a component, but the whole game object is cloned: it has its own name with
  // "(Clone)" added and a copy of the child.
  EXPECT_EQ(first->gameObject()->name(), "Bullet(Clone)");
  ASSERT_EQ(first->gameObject()->children().size(), 1u);
  EXPECT_EQ(first->gameObject()->children()[0]->name(), "Trail");

  // A second reference to the same clone, to see it read as null after Clear.
  Tovra::Ref<Bullet> kept = first;
  pool.Clear();  // destroyed within the call
  EXPECT_FALSE(kept);

  // Once the template is gone the policy returns null and does not raise.
  Tovra::Object::DestroyImmediate(templ.get());
  EXPECT_FALSE(policy->Create());
  auto none = pool.Get();
  EXPECT_FALSE(none);
  ASSERT_EQ(pool.dispatchedObjects()->size(), 1u);  // null recorded, as a null from the policy is
  Tovra::Scene::Active().Clear();
}

TEST(ObjectPool, ComponentsThatCannotBeCopiedAreNotCloned) {
  auto templ = Tovra::GameObject::Create("Plain");
  auto* plain = templ->AddComponent<Tovra::Behaviour>();
  EXPECT_RAISES(Tovra::Object::Instantiate(plain), Sys::NotSupportedException,
                "The component on 'Plain' cannot be copied.");
  Tovra::Scene::Active().Clear();
}

}  // namespace
