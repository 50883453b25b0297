// The enum parse's name table is built at the first parse of a type, which may
// happen on several threads at once.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Sys/Enum.h"
#include "Sys/TypeOf.h"

namespace {

TEST(EnumParseThreadsTest, FirstParsesOnManyThreadsAgree) {
  for (int attempt = 0; attempt < 20; ++attempt) {
    Sys::detail::EditableType made("Fixture.Raced", nullptr);
    std::vector<Sys::EnumMember> members;
    for (int i = 0; i < 50; ++i) members.push_back({"Name" + std::to_string(i), i});
    made.SetEnum(Sys::TypeOf<int32_t>(), members);
    std::atomic<bool> go{false};
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
      threads.emplace_back([&, t] {
        while (!go.load()) {
        }
        for (int i = t; i < 50; i += 3) {
          if (Sys::EnumParse(&made, "name" + std::to_string(i), true) != i) ++wrong;
        }
      });
    }
    go = true;
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
  }
}

}  // namespace
