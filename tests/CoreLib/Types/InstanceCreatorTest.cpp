#include <gtest/gtest.h>

#include <memory>

#include "ExpectRaises.h"
#include "InstanceCreator.h"
#include "TypeFixture.h"

namespace Made {
struct Ahead {
  int n = 1;
};
struct Generated {
  int n = 2;
};
}  // namespace Made

namespace {

using BraskCoreLib::InstanceCreator;

const char* kNotSupported = "Operation is not supported on this platform.";

// Switches run-time generation on for the scope (it is off on the target).
struct DynamicCode {
  DynamicCode() { Sys::RuntimeFeature::SetDynamicCodeSupported(true); }
  ~DynamicCode() { Sys::RuntimeFeature::SetDynamicCodeSupported(false); }
};

TEST(InstanceCreatorTest, AheadOfTimeEveryUseFailsAndStaysFailed) {
  EXPECT_RAISES(InstanceCreator<Made::Ahead>::Create(), Sys::NotSupportedException, kNotSupported);
  EXPECT_RAISES(InstanceCreator<Made::Ahead>::CreateCtor(Sys::TypeOf<int>()), Sys::NotSupportedException,
                kNotSupported);
  DynamicCode on;
  EXPECT_RAISES(InstanceCreator<Made::Ahead>::Create(), Sys::NotSupportedException, kNotSupported);
}

TEST(InstanceCreatorTest, WithGenerationEachCreateMakesANewInstance) {
  DynamicCode on;
  std::shared_ptr<Made::Generated> a = InstanceCreator<Made::Generated>::Create();
  std::shared_ptr<Made::Generated> b = InstanceCreator<Made::Generated>::Create();
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->n, 2);
  EXPECT_EQ(InstanceCreator<int>::Create(), 0);
  EXPECT_EQ(InstanceCreator<Fixture::Point>::Create(), Fixture::Point{});
  // A module-bound type is made through its descriptor.
  GameModule& g = Game();
  auto activator = InstanceCreator<Fixture::Circle>::CreateCtor(g.circle);
  EXPECT_NE(Sys::Unbox<std::shared_ptr<Fixture::Circle>>(activator()), nullptr);
  EXPECT_RAISES(InstanceCreator<Fixture::Circle>::CreateCtor(g.shape), Sys::MissingMethodException,
                "No parameterless constructor defined for type 'Game.IShape'.");
}

TEST(InstanceCreatorTest, ANullTypeIsANullReference) {
  EXPECT_RAISES(InstanceCreator<Made::Ahead>::CreateCtor(nullptr), Sys::NullReferenceException, "type");
  DynamicCode on;
  EXPECT_RAISES(InstanceCreator<Made::Ahead>::CreateCtor(nullptr), Sys::NullReferenceException, "type");
}

}  // namespace
