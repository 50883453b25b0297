#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ExpectRaises.h"
#include "Sys/Format.h"
#include "Sys/Reflection.h"

namespace Fixture {
enum class Tint : int8_t { Red = 1, Blue = -1, Green = 0, Crimson = 1 };
enum Plain { Zero, One, Two };
enum class Lone { Only = 3 };
struct Circle {
  int r = 0;
};
struct Point {
  int x = 0, y = 0;
};
class Abstract {
 public:
  virtual ~Abstract() = default;
  virtual void F() = 0;
};
}  // namespace Fixture

SYS_ENUM(Fixture::Tint, Red, Blue, Green, Crimson)
SYS_ENUM(Fixture::Plain, Zero, One, Two)
SYS_ENUM(Fixture::Lone, Only)
template <>
inline constexpr bool Sys::IsValueType<Fixture::Point> = true;

namespace {

using Sys::Type;
using Sys::TypeOf;

const Type* Core(const char* name) { return Sys::Module::Core().GetType(name).get(); }

// A module with an interface family, an abstract base, a generic definition and attributes.
struct Shapes {
  Sys::ModuleBuilder m;
  const Type* shape;
  const Type* named;
  const Type* base;
  const Type* circle;
  const Type* holder;
  const Type* box;
  const Type* marker;
  Shapes() {
    m.Name("Shapes", "Shapes, Version=1.0.0.0");
    marker = m.Type("Shapes.MarkAttribute").Base(Core("System.Attribute")).AttributeUsage(true).Get().get();
    shape = m.Type("Shapes.IShape").Interface().Get().get();
    named = m.Type("Shapes.INamed").Interface().Implements(shape).Get().get();
    base = m.Type("Shapes.ShapeBase")
               .Abstract()
               .Implements(named)
               .Attribute(marker)
               .Attribute(Core("System.ObsoleteAttribute"), std::string("old"))
               .Get()
               .get();
    circle = m.Type("Shapes.Circle").Base(base).Cpp<Fixture::Circle>().Get().get();
    auto holderBuilder = m.Type("Shapes.Holder`1").GenericParameters({"T"});
    const Type* t = holderBuilder.GenericParameter(0);
    holderBuilder.Implements(Core("System.Collections.Generic.IList`1")->MakeGenericType({t}));
    holderBuilder.Field("items", t->MakeArrayType(), Core("System.ObsoleteAttribute"));
    holder = holderBuilder.Get().get();
    box = m.Type("Shapes.Box").Static().StaticMethod("Make", &Make).MethodAttribute(marker).Get().get();
  }
  static int Make() { return 1; }
};

// One fixture module for the whole program: TypeOf<Fixture::Circle>() stays bound to
// its descriptor, so the module must outlive every test.
Shapes& TheShapes() {
  static auto* shapes = new Shapes();
  return *shapes;
}

TEST(ReflectionTest, NamesOfCoreAndCppTypes) {
  EXPECT_EQ(TypeOf<int>()->Name(), "Int32");
  EXPECT_EQ(TypeOf<int>()->FullName(), "System.Int32");
  EXPECT_EQ(TypeOf<std::string>()->Name(), "String");
  EXPECT_EQ(TypeOf<long long>(), TypeOf<int64_t>());
  EXPECT_EQ(TypeOf<float>()->Name(), "Single");
  const Type* list = TypeOf<std::vector<int>>();
  EXPECT_EQ(list->Name(), "List`1");
  EXPECT_EQ(list->FullName(), "System.Collections.Generic.List`1[System.Int32]");
  EXPECT_EQ(list->Namespace(), "System.Collections.Generic");
  EXPECT_EQ(list, Core("System.Collections.Generic.List`1")->MakeGenericType({TypeOf<int>()}));
  EXPECT_EQ(TypeOf<std::shared_ptr<Fixture::Point>>(), TypeOf<Fixture::Point>());
  EXPECT_EQ(TypeOf<Fixture::Point>()->FullName(), "Fixture.Point");
  EXPECT_EQ(TypeOf<Fixture::Point>()->Name(), "Point");
}

TEST(ReflectionTest, InterfacesAbstractAndAssignability) {
  Shapes& s = TheShapes();
  EXPECT_TRUE(s.shape->IsInterface());
  EXPECT_TRUE(s.shape->IsAbstract());
  EXPECT_EQ(s.shape->BaseType(), nullptr);
  EXPECT_TRUE(s.base->IsAbstract());
  EXPECT_FALSE(s.circle->IsAbstract());
  EXPECT_TRUE(s.box->IsAbstract() && s.box->IsSealed());
  EXPECT_EQ(s.circle->BaseType(), s.base);
  EXPECT_EQ(s.base->BaseType(), TypeOf<Sys::Object>());
  EXPECT_EQ(s.circle->GetInterfaces(), (std::vector<const Type*>{s.named, s.shape}));
  EXPECT_TRUE(s.shape->IsAssignableFrom(s.circle));
  EXPECT_TRUE(s.base->IsAssignableFrom(s.circle));
  EXPECT_FALSE(s.circle->IsAssignableFrom(s.base));
  EXPECT_TRUE(TypeOf<Sys::Object>()->IsAssignableFrom(s.circle));
  EXPECT_FALSE(s.shape->IsAssignableFrom(nullptr));
  EXPECT_EQ(TypeOf<Fixture::Circle>(), s.circle);  // bound by the module
  EXPECT_EQ(s.circle->GetModule()->SimpleName(), "Shapes");
  EXPECT_EQ(s.m.Build()->Types()[0]->FullName(), "Shapes.MarkAttribute");  // definition order
  EXPECT_EQ(s.m.Build()->Types()[1].get(), s.shape);
}

TEST(ReflectionTest, GenericDefinitionsAndConstructedTypes) {
  Shapes& s = TheShapes();
  EXPECT_TRUE(s.holder->IsGenericTypeDefinition());
  const Type* ofInt = s.holder->MakeGenericType({TypeOf<int>()});
  EXPECT_EQ(ofInt, s.holder->MakeGenericType({TypeOf<int>()}));
  EXPECT_TRUE(ofInt->IsConstructedGenericType());
  EXPECT_FALSE(ofInt->IsGenericTypeDefinition());
  EXPECT_EQ(ofInt->GetGenericTypeDefinition(), s.holder);
  EXPECT_EQ(ofInt->GetGenericArguments(), (std::vector<const Type*>{TypeOf<int>()}));
  EXPECT_EQ(ofInt->FullName(), "Shapes.Holder`1[System.Int32]");
  EXPECT_EQ(ofInt->Name(), "Holder`1");
  const Type* ilist = Core("System.Collections.Generic.IList`1");
  EXPECT_EQ(ofInt->FindGenericInterface(ilist), ilist->MakeGenericType({TypeOf<int>()}));
  EXPECT_TRUE(
      Core("System.Collections.Generic.IEnumerable`1")->MakeGenericType({TypeOf<int>()})->IsAssignableFrom(ofInt));
  EXPECT_EQ(s.holder->GetGenericArguments()[0]->GenericParameterPosition(), 0);
  EXPECT_RAISES(TypeOf<int>()->GetGenericTypeDefinition(), Sys::InvalidOperationException,
                "This operation is only valid on generic types.");
  EXPECT_RAISES(TypeOf<int>()->MakeGenericType({TypeOf<int>()}), Sys::InvalidOperationException,
                "System.Int32 is not a GenericTypeDefinition.");
  EXPECT_RAISES(s.holder->MakeGenericType({}), Sys::ArgumentException,
                "The number of generic arguments provided doesn't equal the arity of the generic type definition.",
                "instantiation");
  // List`1 is an untyped list too.
  EXPECT_TRUE(Core("System.Collections.IList")->IsAssignableFrom(TypeOf<std::vector<std::string>>()));
}

TEST(ReflectionTest, ArrayTypesAreCached) {
  const Type* ints = TypeOf<int>()->MakeArrayType();
  EXPECT_EQ(ints, TypeOf<int>()->MakeArrayType(1));
  EXPECT_TRUE(ints->IsArray());
  EXPECT_EQ(ints->GetArrayRank(), 1);
  EXPECT_EQ(ints->GetElementType(), TypeOf<int>());
  EXPECT_EQ(ints->Name(), "Int32[]");
  EXPECT_EQ(ints->FullName(), "System.Int32[]");
  EXPECT_EQ(ints->BaseType(), Core("System.Array"));
  const Type* grid = TypeOf<int>()->MakeArrayType(2);
  EXPECT_NE(grid, ints);
  EXPECT_EQ(grid->FullName(), "System.Int32[,]");
  EXPECT_TRUE(Core("System.Collections.IList")->IsAssignableFrom(grid));
  const Type* ilistInt = Core("System.Collections.Generic.IList`1")->MakeGenericType({TypeOf<int>()});
  EXPECT_TRUE(ilistInt->IsAssignableFrom(ints));
  EXPECT_FALSE(ilistInt->IsAssignableFrom(grid));
  EXPECT_EQ(ints->MakeArrayType()->FullName(), "System.Int32[][]");
  EXPECT_RAISES(TypeOf<int>()->MakeArrayType(0), Sys::ArgumentException, "Rank must be at least 1.", "rank");
  Shapes& s = TheShapes();
  const Type* field = s.holder->GetField("items")->FieldType();
  EXPECT_EQ(field->GetElementType(), s.holder->GetGenericArguments()[0]);
}

TEST(ReflectionTest, GenericParameterOutsideTheDefinitionRaises) {
  Sys::ModuleBuilder m;
  m.Name("Loose", "Loose, Version=1.0.0.0");
  auto pair = m.Type("Loose.Pair`2").GenericParameters({"A", "B"});
  EXPECT_EQ(pair.GenericParameter(1)->GenericParameterPosition(), 1);
  for (int position : {-1, 2})
    EXPECT_RAISES(pair.GenericParameter(position), Sys::IndexOutOfRangeException,
                  "Index was outside the bounds of the array.");
}

TEST(ReflectionTest, EnumMembersInValueOrder) {
  const Type* tint = TypeOf<Fixture::Tint>();
  EXPECT_TRUE(tint->IsEnum());
  EXPECT_TRUE(tint->IsValueType());
  EXPECT_EQ(tint->BaseType(), Core("System.Enum"));
  EXPECT_EQ(tint->GetEnumUnderlyingType(), TypeOf<int8_t>());
  EXPECT_EQ(tint->FullName(), "Fixture.Tint");
  EXPECT_EQ(tint->EnumMembers().size(), 4u);
  // Unsigned at 8 bits: 0, 1, 1, 0xFF.
  EXPECT_EQ(tint->GetEnumNames(), (std::vector<std::string>{"Green", "Red", "Crimson", "Blue"}));
  EXPECT_EQ(tint->GetEnumValues(), (std::vector<int64_t>{0, 1, 1, -1}));
  EXPECT_EQ(Sys::EnumName(Fixture::Tint::Crimson), "Red");
  EXPECT_EQ(Sys::EnumName(static_cast<Fixture::Tint>(7)), "7");
  EXPECT_EQ(TypeOf<Fixture::Plain>()->GetEnumUnderlyingType()->Name(), "UInt32");
  EXPECT_RAISES(TypeOf<int>()->GetEnumUnderlyingType(), Sys::ArgumentException, "Type provided must be an Enum.",
                "enumType");
  EXPECT_EQ(
      Sys::Format(Sys::CultureInfo::InvariantCulture(), "{0} {0:D} {1}", Fixture::Tint::Blue, Fixture::Plain::Two),
      "Blue -1 Two");
  EXPECT_EQ(Sys::Format(Sys::CultureInfo::InvariantCulture(), "{0:X} {1:x} {2:X}", Fixture::Tint::Blue,
                        Fixture::Tint::Red, Fixture::Plain::Two),
            "FF 01 00000002");
  EXPECT_EQ(Sys::TextOf(Sys::Object(Fixture::Tint::Green), "", Sys::CultureInfo::InvariantCulture()), "Green");
}

TEST(ReflectionTest, BoxedEnumFormatsByNameWithoutAskingForItsType) {
  // Nothing in this program asks for TypeOf<Lone>(); SYS_ENUM described it at load.
  EXPECT_EQ(Sys::TextOf(Sys::Object(Fixture::Lone::Only), "", Sys::CultureInfo::InvariantCulture()), "Only");
}

TEST(ReflectionTest, EnumParseLikeTheRuntime) {
  using Fixture::Tint;
  EXPECT_EQ(Sys::ParseEnum<Tint>(" Blue "), Tint::Blue);
  EXPECT_EQ(Sys::ParseEnum<Tint>("blue", true), Tint::Blue);
  EXPECT_EQ(Sys::ParseEnum<Tint>("Red, Green"), Tint::Red);
  EXPECT_EQ(Sys::ParseEnum<Tint>("5"), static_cast<Tint>(5));  // no membership test
  EXPECT_EQ(Sys::ParseEnum<Tint>("-128"), static_cast<Tint>(-128));
  EXPECT_EQ(Sys::ParseEnum<Fixture::Plain>("+2"), Fixture::Two);
  EXPECT_RAISES(Sys::ParseEnum<Tint>("blue"), Sys::ArgumentException, "Requested value 'blue' was not found.");
  EXPECT_RAISES(Sys::ParseEnum<Tint>("5x"), Sys::ArgumentException, "Requested value '5x' was not found.");
  EXPECT_RAISES(Sys::ParseEnum<Tint>("  "), Sys::ArgumentException,
                "Must specify valid information for parsing in the string.", "value");
  EXPECT_RAISES(Sys::ParseEnum<Tint>(std::nullopt), Sys::ArgumentNullException, "Value cannot be null.", "value");
  EXPECT_RAISES(Sys::ParseEnum<Tint>("128"), Sys::OverflowException,
                "Value was either too large or too small for a signed byte.");
  EXPECT_RAISES(Sys::ParseEnum<Fixture::Plain>("-1"), Sys::OverflowException,
                "Value was either too large or too small for a UInt32.");
  EXPECT_RAISES(Sys::EnumParse(TypeOf<int>(), "1"), Sys::ArgumentException, "Type provided must be an Enum.",
                "enumType");
  Tint out = Tint::Red;
  EXPECT_FALSE(Sys::TryParseEnum<Tint>("nope", false, out));
  EXPECT_EQ(out, Tint::Green);
  EXPECT_FALSE(Sys::TryParseEnum<Tint>(std::nullopt, true, out));
  EXPECT_TRUE(Sys::TryParseEnum<Tint>("CRIMSON", true, out));
  EXPECT_EQ(out, Tint::Crimson);
}

// The parse looks names up in a table built at its first use: the first member
// in declaration order keeps a name, case folds as the ordinal comparison without
// regard to case folds it, and members set again replace the table.
TEST(ReflectionTest, EnumParseFindsNamesAsTheOrdinalComparisonDoes) {
  const std::string longName(70, 'q');
  Sys::detail::EditableType made("Fixture.Made", nullptr);
  made.SetEnum(TypeOf<int32_t>(), {{"Alpha", 1},
                                   {"ALPHA", 2},
                                   {"\xC3\x84rger", 4},  // "Ärger"
                                   {longName + "Z", 8},
                                   {"\xC5\xBFun", 16},  // long s: upper case "SUN"
                                   {"x\xFFy", 32}});    // a malformed byte reads as U+FFFD
  struct Case {
    const char* text;
    bool ignoreCase;
    int64_t number;  // -1: not found
  };
  const std::string longLower = longName + "z";
  const Case cases[] = {{"alpha", true, 1},
                        {"ALPHA", false, 2},
                        {"alpha", false, -1},
                        {"\xC3\xA4RGER", true, 4},
                        {"\xC3\xA4rger", false, -1},
                        {" Alpha , ALPHA ", false, 3},
                        {longLower.c_str(), true, 8},
                        {longLower.c_str(), false, -1},
                        {"SUN", true, 16},
                        {"sun", true, 16},
                        {"SUN", false, -1},
                        {"X\xFEY", true, 32},
                        {"Alpha,", true, -1},
                        {"Alpha,,ALPHA", true, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int64_t number = 0;
    EXPECT_EQ(Sys::EnumTryParse(&made, c.text, c.ignoreCase, number), c.number >= 0);
    EXPECT_EQ(number, c.number >= 0 ? c.number : 0);
  }
  made.SetEnum(TypeOf<int32_t>(), {{"Beta", 1}});
  int64_t number = 0;
  EXPECT_FALSE(Sys::EnumTryParse(&made, "Alpha", true, number));
  EXPECT_EQ(Sys::EnumParse(&made, "BETA", true), 1);
}

TEST(ReflectionTest, AttributesInheritableOrNot) {
  Shapes& s = TheShapes();
  const Type* obsolete = Core("System.ObsoleteAttribute");
  EXPECT_TRUE(s.base->IsDefined(s.marker));
  EXPECT_TRUE(s.circle->IsDefined(s.marker));          // inheritable
  EXPECT_FALSE(s.circle->IsDefined(s.marker, false));  // not its own
  EXPECT_TRUE(s.base->IsDefined(obsolete));
  EXPECT_FALSE(s.circle->IsDefined(obsolete));               // the obsolete mark is not inherited
  EXPECT_TRUE(s.base->IsDefined(Core("System.Attribute")));  // by base attribute type
  EXPECT_EQ(std::any_cast<std::string>(s.base->GetCustomAttributes(obsolete)[0].value), "old");
  EXPECT_TRUE(s.box->GetMethod("Make")->IsDefined(s.marker));
  EXPECT_EQ(s.box->GetMethod("Make")->DeclaringType(), s.box);
  EXPECT_TRUE(s.holder->GetField("items")->IsDefined(obsolete));
  EXPECT_FALSE(s.box->IsDefined(nullptr));
}

TEST(ReflectionTest, DefaultsAndFactories) {
  EXPECT_EQ(std::any_cast<int>(TypeOf<int>()->GetDefaultValue()), 0);
  EXPECT_EQ(std::any_cast<Fixture::Tint>(TypeOf<Fixture::Tint>()->GetDefaultValue()), Fixture::Tint::Green);
  EXPECT_EQ(std::any_cast<Fixture::Point>(TypeOf<Fixture::Point>()->GetDefaultValue()).x, 0);
  EXPECT_TRUE(TypeOf<Fixture::Point>()->IsValueType());
  Shapes& s = TheShapes();
  EXPECT_FALSE(s.circle->GetDefaultValue().has_value());  // a class: null
  auto made = s.circle->CreateInstance();
  auto a = std::any_cast<std::shared_ptr<Fixture::Circle>>(made);
  auto b = std::any_cast<std::shared_ptr<Fixture::Circle>>(s.circle->CreateInstance());
  EXPECT_NE(a, b);
  EXPECT_TRUE(TypeOf<Fixture::Abstract>()->IsAbstract());
  EXPECT_FALSE(TypeOf<Fixture::Abstract>()->HasDefaultConstructor());
  const Type* size = s.m.Type("Shapes.Size").Struct().Default([] { return Sys::Object(int64_t{0}); }).Get().get();
  EXPECT_EQ(std::any_cast<int64_t>(size->GetDefaultValue()), 0);
  EXPECT_EQ(size->BaseType(), Core("System.ValueType"));
  EXPECT_TRUE(size->IsSealed());
  EXPECT_RAISES(s.shape->CreateInstance(), Sys::MissingMethodException,
                "No parameterless constructor defined for type 'Shapes.IShape'.");
}

TEST(ReflectionTest, DynamicMethodNeedsTheSwitch) {
  EXPECT_FALSE(Sys::RuntimeFeature::IsDynamicCodeSupported());
  EXPECT_RAISES(Sys::DynamicMethod("CreateInstance", TypeOf<int>()), Sys::NotSupportedException,
                "Operation is not supported on this platform.");
  Sys::RuntimeFeature::SetDynamicCodeSupported(true);
  Sys::DynamicMethod method("CreateInstance", TypeOf<int>());
  auto fn = method.CreateDelegate(Sys::Func<int>([] { return 5; }));
  EXPECT_EQ(fn(), 5);
  EXPECT_EQ(method.Name(), "CreateInstance");
  Sys::RuntimeFeature::SetDynamicCodeSupported(false);
}

}  // namespace
