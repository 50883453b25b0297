// Reading values from an argument list.
#include <gtest/gtest.h>

#include "ExpectRaises.h"
#include "RunArgs.h"

namespace {

using BraskCoreLib::RunArgs;

std::shared_ptr<std::vector<std::string>> List(std::vector<std::string> items) {
  return std::make_shared<std::vector<std::string>>(std::move(items));
}

// A key yields the argument right after it, and the scan moves on by one place, not by two. Index
// 0 is "-a" and yields the "-a" at index 1, which is itself a key and yields "x". The "x" at index
// 2 has nothing after it, so looking it up gives the default.
TEST(RunArgsTest, EveryMatchCountsAndTheLastArgumentIsNeverAKey) {
  RunArgs args(List({"-a", "-a", "x"}));
  std::vector<std::string> seen;
  args.read("-a", [&](const std::string& value) { seen.push_back(value); });
  EXPECT_EQ(seen, (std::vector<std::string>{"-a", "x"}));
  EXPECT_EQ(args.getArg("-a"), "-a");
  EXPECT_EQ(args.getArg("x"), "");
  EXPECT_EQ(args.getArg("x", "fallback"), "fallback");
  // By number the last argument can be read. Index 3 equals the size and gives the default, while
  // a negative index raises.
  EXPECT_EQ(args.getArg(2), "x");
  EXPECT_EQ(args.getArg(3), "");
  EXPECT_EQ(args.getArg(3, "d"), "d");
}

TEST(RunArgsTest, KeepsTheListItself) {
  auto list = List({"-k"});
  RunArgs args(list);
  EXPECT_EQ(args.getArg("-k", "none"), "none");
  list->push_back("v");
  EXPECT_EQ(args.getArg("-k"), "v");
}

TEST(RunArgsTest, MisuseRaises) {
  RunArgs absent(nullptr);
  const char* nullRef = "Object reference not set to an instance of an object.";
  EXPECT_RAISES(absent.getArg("k"), Sys::NullReferenceException, nullRef);
  EXPECT_RAISES(absent.getArg(0), Sys::NullReferenceException, nullRef);
  EXPECT_RAISES(absent.read("k", [](const std::string&) {}), Sys::NullReferenceException, nullRef);
  RunArgs args(List({"a", "k", "v"}));
  args.read("missing", nullptr);  // no match: the callback is never needed
  // "k" at index 1 has "v" after it, so here the missing callback is really called.
  EXPECT_RAISES(args.read("k", nullptr), Sys::NullReferenceException, nullRef);
  EXPECT_RAISES(args.getArg(-1), Sys::ArgumentException,
                "Index was out of range. Must be non-negative and less than the size of the collection.", "n");
}

}  // namespace
