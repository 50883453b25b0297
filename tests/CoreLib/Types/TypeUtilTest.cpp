#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExpectRaises.h"
#include "Sys/Culture.h"
#include "TypeFixture.h"
#include "TypeUtil.h"

namespace {

using BraskCoreLib::TypeUtil;
using Sys::Type;
using Sys::TypeOf;
using Types = std::vector<const Type*>;

const char* kNullRef = "Object reference not set to an instance of an object.";

const Type* Core(const char* name) { return Sys::Module::Core().GetType(name).get(); }

Types Walk(const TypeUtil::TypeSeq& seq, const Sys::Module* only = nullptr) {
  Types out;
  for (const Type* t : seq)
    if (only == nullptr || t->GetModule() == only) out.push_back(t);
  return out;
}

TEST(TypeUtilTest, GetTypesFindsConcreteImplementationsOfTheCallingModule) {
  GameModule& g = Game();
  EXPECT_EQ(TypeUtil::getTypes(g.shape), (Types{g.circle, g.square}));  // no interface, no abstract base
  EXPECT_EQ(TypeUtil::getTypes(g.base, false, g.module.get()), (Types{g.circle, g.square}));
  // An open generic interface brings in the implementers of its constructed forms.
  EXPECT_EQ(TypeUtil::getTypes(g.handler), (Types{g.intHandler}));
  EXPECT_TRUE(TypeUtil::getTypes(g.shape, false, &Sys::Module::Core()).empty());
  EXPECT_RAISES(TypeUtil::getTypes(nullptr), Sys::NullReferenceException, kNullRef);
}

TEST(TypeUtilTest, GetTypesSortsByFullNameInTheCurrentCulture) {
  GameModule& g = Game();
  Sys::CultureScope culture("en-US");
  std::vector<std::string> names;
  for (const Type* t : TypeUtil::getTypes(g.fruit, true)) names.push_back(t->FullName());
  EXPECT_EQ(names, (std::vector<std::string>{"Game.Apple", "Game.banana", "Game.Cherry"}));
  names.clear();
  for (const Type* t : TypeUtil::getTypes(g.fruit)) names.push_back(t->FullName());
  EXPECT_EQ(names, (std::vector<std::string>{"Game.banana", "Game.Cherry", "Game.Apple"}));
}

TEST(TypeUtilTest, AssignableSequencesIncludeTheRootOnlyOverAllModules) {
  GameModule& g = Game();
  Types all{g.shape, g.named, g.base, g.circle, g.square};
  EXPECT_EQ(Walk(TypeUtil::GetTypesAssignableFrom(g.shape), g.module.get()), all);
  EXPECT_EQ(Walk(TypeUtil::GetTypesAssignableFrom(g.module.get(), g.shape)),
            (Types{g.named, g.base, g.circle, g.square}));
  EXPECT_EQ(Walk(TypeUtil::GetTypes([](const Type* t) { return t->IsInterface(); }), g.module.get()),
            (Types{g.shape, g.named, g.handler, g.fruit}));
  std::vector<const Sys::Module*> onlyGame{g.module.get()};
  auto everything = TypeUtil::GetTypes(nullptr, &onlyGame).ToVector();
  EXPECT_EQ(everything.size(), g.module->Types().size());
  EXPECT_EQ(TypeUtil::GetTypes(nullptr).ToVector().front(), TypeOf<Sys::Object>());  // the core module first
  EXPECT_RAISES(TypeUtil::GetTypesAssignableFrom(nullptr).ToVector(), Sys::NullReferenceException, kNullRef);
  EXPECT_RAISES(TypeUtil::GetTypesAssignableFrom(nullptr, g.shape).ToVector(), Sys::NullReferenceException, kNullRef);
  EXPECT_RAISES(TypeUtil::GetTypes(nullptr).GetEnumerator().Reset(), Sys::NotSupportedException,
                "Specified method is not supported.");
}

// The module list is taken when a walk begins: each walk starts over.
TEST(TypeUtilTest, AModuleLoadedBetweenTwoWalksAppearsInTheSecond) {
  GameModule& g = Game();
  TypeUtil::TypeSeq shapes = TypeUtil::GetTypesAssignableFrom(g.shape);
  std::size_t before = shapes.ToVector().size();
  Sys::ModuleBuilder extra;
  extra.Name("Extra", "Extra");
  const Type* triangle = extra.Type("Extra.Triangle").Base(g.base).Get().get();
  auto module = extra.Build();
  module->SetCodeBase(nullptr);  // not the calling module of these tests
  Sys::ModuleRegistry::Instance().Add(module);
  Types after = shapes.ToVector();
  ASSERT_EQ(after.size(), before + 1);
  EXPECT_EQ(after.back(), triangle);
  EXPECT_EQ(TypeUtil::FindType("Triangle"), triangle);
}

// One pass over a large module: every type once, in definition order.
TEST(TypeUtilTest, WalksOverAModuleOfManyTypesVisitEachTypeOnceInOrder) {
  constexpr int kTypes = 16000;
  Sys::ModuleBuilder big;
  big.Name("Big", "Big");
  const Type* root = big.Type("Big.IRoot").Interface().Get().get();
  Types expected{root};
  for (int i = 1; i < kTypes; ++i)
    expected.push_back(big.Type("Big.T" + std::to_string(i)).Implements(root).Get().get());
  auto module = big.Build();
  std::vector<const Sys::Module*> onlyBig{module.get()};
  EXPECT_EQ(TypeUtil::GetTypes(nullptr, &onlyBig).ToVector(), expected);
  const Types implementers(expected.begin() + 1, expected.end());
  EXPECT_EQ(TypeUtil::GetTypesAssignableFrom(module.get(), root).ToVector(), implementers);
  EXPECT_EQ(TypeUtil::getTypes(root, false, module.get()), implementers);
}

// A walk reads its module's list as it stands at each step, not a copy taken earlier.
TEST(TypeUtilTest, AWalkSeesATypeAddedToItsModuleWhileItRuns) {
  Sys::ModuleBuilder growing;
  growing.Name("Growing", "Growing");
  const Type* first = growing.Type("Growing.First").Get().get();
  auto module = growing.Build();
  const Type* added = nullptr;
  std::vector<const Sys::Module*> only{module.get()};
  Types walked;
  for (const Type* t : TypeUtil::GetTypes(nullptr, &only)) {
    walked.push_back(t);
    if (added == nullptr) added = growing.Type("Growing.Added").Get().get();
  }
  EXPECT_EQ(walked, (Types{first, added}));
}

TEST(TypeUtilTest, FindTypeBySimpleOrFullName) {
  GameModule& g = Game();
  EXPECT_EQ(TypeUtil::FindType("Circle"), g.circle);
  EXPECT_EQ(TypeUtil::FindType("Game.Circle", true), g.circle);
  EXPECT_EQ(TypeUtil::FindType("Circle", true), nullptr);
  EXPECT_EQ(TypeUtil::FindType("game.circle"), nullptr);
  EXPECT_EQ(TypeUtil::FindType("game.CIRCLE", false, true), g.circle);
  EXPECT_EQ(TypeUtil::FindType(""), nullptr);
  // The first type that matches either way wins.
  EXPECT_EQ(TypeUtil::FindType("Marker"), g.marker);
  EXPECT_EQ(TypeUtil::FindType("Marker", true), g.bareMarker);
  EXPECT_EQ(TypeUtil::FindType("Int32"), TypeOf<int>());
}

TEST(TypeUtilTest, ANameEndingInBracketsAnswersTheArrayType) {
  GameModule& g = Game();
  EXPECT_EQ(TypeUtil::FindType("Circle[]"), g.circle->MakeArrayType());
  EXPECT_EQ(TypeUtil::FindType("Game.Circle[]", true), g.circle->MakeArrayType());
  EXPECT_EQ(TypeUtil::FindType("System.Int32[]", true), TypeOf<int>()->MakeArrayType());
  EXPECT_EQ(TypeUtil::FindType("Nothing[]"), nullptr);
}

TEST(TypeUtilTest, FindTypeWithABaseCountsOnlyAssignableTypes) {
  GameModule& g = Game();
  EXPECT_EQ(TypeUtil::FindType("Circle", g.shape), g.circle);
  EXPECT_EQ(TypeUtil::FindType("IShape", g.shape), g.shape);  // the base itself counts
  EXPECT_EQ(TypeUtil::FindType("Circle", g.square), nullptr);
  EXPECT_EQ(TypeUtil::FindType("Square[]", g.base), g.square->MakeArrayType());
  EXPECT_EQ(TypeUtil::FindType("", nullptr), nullptr);  // the name is looked at first
  EXPECT_RAISES(TypeUtil::FindType("Circle", nullptr), Sys::ArgumentNullException, "Value cannot be null.", "baseType");
}

TEST(TypeUtilTest, ParseTypeNamesTheModuleThenTheType) {
  GameModule& g = Game();
  EXPECT_EQ(TypeUtil::ParseType("Game", "Game.Circle"), g.circle);
  EXPECT_EQ(TypeUtil::ParseType("Game, Version=1.0.0.0", "Game.Square"), g.square);
  EXPECT_EQ(TypeUtil::ParseType("Game", "Circle"), nullptr);
  EXPECT_EQ(TypeUtil::ParseType("game", "Game.Circle"), nullptr);
  EXPECT_EQ(TypeUtil::ParseType("System.Private.CoreLib", "System.String"), TypeOf<std::string>());
}

TEST(TypeUtilTest, IsTypeAndTheGenericInterfaceLookup) {
  GameModule& g = Game();
  EXPECT_TRUE(TypeUtil::IsType(g.circle, g.shape));
  EXPECT_FALSE(TypeUtil::IsType(g.shape, g.circle));
  EXPECT_FALSE(TypeUtil::IsType(nullptr, g.shape));
  EXPECT_TRUE(TypeUtil::IsType(g.circle, Types{g.square, g.named, nullptr}));  // stops at the first hit
  EXPECT_FALSE(TypeUtil::IsType(g.circle, Types{}));
  EXPECT_RAISES(TypeUtil::IsType(g.circle, Types{g.square, nullptr}), Sys::NullReferenceException, kNullRef);
  EXPECT_EQ(TypeUtil::FindGenericInterface(g.intHandler, g.handler), g.handler->MakeGenericType({TypeOf<int>()}));
  EXPECT_EQ(TypeUtil::FindGenericInterface(g.circle, g.handler), nullptr);
  EXPECT_RAISES(TypeUtil::FindGenericInterface(nullptr, g.handler), Sys::NullReferenceException, kNullRef);
}

struct ListCase {
  const char* label;
  const Type* type;
  bool isList;
  bool isGenericList;
  const Type* inner;
  const Type* element;
};

std::vector<ListCase> ListCases() {
  GameModule& g = Game();
  const Type* i32 = TypeOf<int>();
  const Type* object = TypeOf<Sys::Object>();
  const Type* openList = Core("System.Collections.Generic.List`1");
  return {
      {"Array", i32->MakeArrayType(), true, true, i32, i32},
      {"TwoDimensionalArray", i32->MakeArrayType(2), false, false, nullptr, i32},
      {"GenericList", TypeOf<std::vector<int>>(), true, true, i32, i32},
      {"OpenGenericList", openList, true, false, openList->GetGenericArguments()[0],
       openList->GetGenericArguments()[0]},
      {"UntypedList", g.bag, true, false, object, object},
      {"TypedListInterfaceOnly", g.typedOnly, false, false, nullptr, nullptr},
      {"Class", g.circle, false, false, nullptr, nullptr},
      {"Null", nullptr, false, false, nullptr, nullptr},
  };
}

class ListTypeTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(ListTypeTest, ListTypesAndTheirElements) {
  ListCase c = ListCases()[GetParam()];
  EXPECT_EQ(TypeUtil::IsListType(c.type), c.isList);
  EXPECT_EQ(TypeUtil::IsListType(c.type, true), c.isGenericList);
  const Type* inner = TypeOf<double>();
  EXPECT_EQ(TypeUtil::IsListType(c.type, inner), c.isList);
  EXPECT_EQ(inner, c.inner);
  inner = TypeOf<double>();
  EXPECT_EQ(TypeUtil::IsListType(c.type, true, inner), c.isGenericList);
  EXPECT_EQ(inner, c.isGenericList ? c.inner : nullptr);
  EXPECT_EQ(TypeUtil::GetElementTypeOfListType(c.type), c.element);
}

INSTANTIATE_TEST_SUITE_P(TypeUtil, ListTypeTest, ::testing::Range<std::size_t>(0, 8),
                         [](const auto& test) { return std::string(ListCases()[test.param].label); });

TEST(TypeUtilTest, DefaultValuesAndTheObsoleteMark) {
  GameModule& g = Game();
  EXPECT_EQ(std::any_cast<int32_t>(TypeUtil::GetDefaultValue(TypeOf<int>())), 0);
  EXPECT_EQ(std::any_cast<Fixture::Point>(TypeUtil::GetDefaultValue(TypeOf<Fixture::Point>())), Fixture::Point{});
  EXPECT_FALSE(TypeUtil::GetDefaultValue(g.circle).has_value());
  EXPECT_FALSE(TypeUtil::GetDefaultValue(TypeOf<std::string>()).has_value());
  EXPECT_RAISES(TypeUtil::GetDefaultValue(nullptr), Sys::ArgumentNullException, "Value cannot be null.", "tp");

  EXPECT_TRUE(TypeUtil::IsObsolete(g.base));
  EXPECT_FALSE(TypeUtil::IsObsolete(g.circle));  // the mark is not inherited
  EXPECT_TRUE(TypeUtil::IsObsolete(g.legacy));
  EXPECT_FALSE(TypeUtil::IsObsolete(TypeUtil::FindType("LegacyChild")));
  EXPECT_TRUE(TypeUtil::IsObsolete(g.legacy->GetMethod("Old").get()));
  EXPECT_TRUE(TypeUtil::IsObsolete(g.legacy->GetField("hp").get()));
  EXPECT_FALSE(TypeUtil::IsObsolete(g.legacy->GetField("mp").get()));
  EXPECT_RAISES(TypeUtil::IsObsolete(nullptr), Sys::NullReferenceException, kNullRef);
}

}  // namespace
