/*
 * Checks the process-wide registry of modules and the type and method descriptors inside them. A
 * ModuleBuilder names a module and describes its types, Build() gives the module, and Add() puts
 * it in the registry, where it is found by load order, simple name or code address. Methods are
 * then invoked with boxed arguments. The registry is a single shared instance, so the fixture
 * resets it around each test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "ExpectRaises.h"
#include "Sys/Reflection.h"

namespace {

int Twice(int v) { return v * 2; }
void Fail(std::string text) { throw Sys::FormatException(text); }

// Kept out of line so that a real call from this program's code stands behind the macro.
__attribute__((noinline)) std::shared_ptr<Sys::Module> WhoCallsMe() { return SYS_CALLING_MODULE(); }

// Each test starts from the registry of a fresh process.
class ModuleRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { Sys::ModuleRegistry::Instance().ResetForTests(); }
  // Tests that run later in the same process would otherwise see the modules added here.
  void TearDown() override { Sys::ModuleRegistry::Instance().ResetForTests(); }
};

TEST_F(ModuleRegistryTest, LoadOrderLookupAndInvocation) {
  auto& registry = Sys::ModuleRegistry::Instance();
  EXPECT_TRUE(registry.Modules().empty());
  Sys::ModuleBuilder first;
  first.Name("Game", "Game, Version=1.0.0.0");
  first.Type("Game.Boot").StaticMethod("Twice", &Twice).StaticMethod("Fail", &Fail);
  registry.Add(first.Build());
  Sys::ModuleBuilder second;
  second.Name("Game", "Game, Version=2.0.0.0");
  registry.Add(second.Build());
  // The vectors compare pointers, so this holds only because repeated Build() calls on one builder
  // give the same module.
  EXPECT_EQ(registry.Modules(), (std::vector<std::shared_ptr<Sys::Module>>{first.Build(), second.Build()}));
  // Two modules share the simple name, and the one added last is found.
  EXPECT_EQ(registry.FindBySimpleName("Game"), second.Build());
  EXPECT_EQ(registry.FindBySimpleName("None"), nullptr);
  auto method = first.Build()->GetType("Game.Boot")->GetMethod("Twice");
  EXPECT_EQ(std::any_cast<int>(method->Invoke({Sys::Object(21)})), 42);
  EXPECT_RAISES(method->Invoke({}), Sys::ArgumentException, "Parameter count mismatch.");
  // The source type is spelled as libstdc++ spells std::string, so this expected text is tied to
  // that library.
  EXPECT_RAISES(method->Invoke({Sys::Object(std::string("x"))}), Sys::InvalidCastException,
                "Object of type 'std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >' "
                "cannot be converted to type 'int'.");
  // An exception from inside the invoked method arrives wrapped, with the original as the inner
  // one; wrong arguments, as above, raise directly.
  try {
    first.Build()->GetType("Game.Boot")->GetMethod("Fail")->Invoke({Sys::Object(std::string("inner"))});
    FAIL();
  } catch (const Sys::TargetInvocationException& e) {
    ASSERT_TRUE(e.InnerException());
    EXPECT_STREQ(e.InnerException()->KindName(), "System.FormatException");
    EXPECT_EQ(e.InnerException()->Message(), "inner");
  }
}

TEST_F(ModuleRegistryTest, ModuleOfTheCallingCode) {
  // A module named from this program's code: the program's code maps to it.
  Sys::ModuleBuilder caller;
  caller.Name("Caller", "Caller, Version=1.0.0.0");
  Sys::ModuleRegistry::Instance().Add(caller.Build());
  auto module = WhoCallsMe();
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(module->FullName(), "Caller, Version=1.0.0.0");
  EXPECT_NE(module->CodeBase(), nullptr);
  EXPECT_EQ(Sys::ModuleRegistry::Instance().ModuleOfAddress(nullptr), nullptr);
  // Code of the runtime library belongs to no loaded module.
  EXPECT_EQ(Sys::ModuleRegistry::Instance().ModuleOfAddress(reinterpret_cast<const void*>(&Sys::CurrentException)),
            nullptr);
  // The core module answers although it was never added here. Comparing addresses shows that both
  // ways lead to the same descriptor.
  EXPECT_EQ(Sys::Module::Core().GetType("System.Int32").get(), Sys::TypeOf<int>());
}

TEST_F(ModuleRegistryTest, ModulesAddedFromManyThreadsWhileOthersLookUp) {
  auto& registry = Sys::ModuleRegistry::Instance();
  constexpr int kThreads = 4;
  constexpr int kModulesEach = 25;
  std::atomic<bool> adding{true};
  std::thread reader([&] {
    while (adding.load()) {
      // Writers go on adding while this loop runs, so the list it walks must not change under it.
      for (const auto& module : registry.Modules()) EXPECT_NE(module, nullptr);
      registry.FindBySimpleName("Threaded");
    }
  });
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t) {
    writers.emplace_back([&registry] {
      for (int i = 0; i < kModulesEach; ++i) {
        Sys::ModuleBuilder builder;
        // Every thread uses the versions 0 to 24, so each full name is added four times. The final
        // count of 4 * 25 = 100 shows that equal names are kept apart.
        builder.Name("Threaded", "Threaded, Version=" + std::to_string(i));
        registry.Add(builder.Build());
      }
    });
  }
  for (auto& writer : writers) writer.join();
  // Cleared only after the writers are done, so lookups overlap the adding; the reader must be
  // joined before its std::thread is destroyed.
  adding = false;
  reader.join();
  EXPECT_EQ(registry.Modules().size(), static_cast<std::size_t>(kThreads * kModulesEach));
}

TEST_F(ModuleRegistryTest, DescriptorsReachCallersConst) {
  Sys::ModuleBuilder builder;
  builder.Name("Consts", "Consts");
  builder.Type("Consts.A");
  static_assert(std::is_same_v<decltype(builder.Build()->GetType("Consts.A")), std::shared_ptr<const Sys::Type>>);
  static_assert(std::is_same_v<decltype(builder.Type("Consts.A").Get()), std::shared_ptr<const Sys::Type>>);
  // The Type call inside decltype is never evaluated, so only the one above counts.
  EXPECT_EQ(builder.Build()->Types().size(), 1u);
}

}  // namespace
