// The demo package's SDK registry seed, read by the demo game after a real boot.
#include <gtest/gtest.h>

#include "KettaProcess.h"

namespace {

TEST(DemoSeedTest, TheDemoGameLogsTheLoginTypesOfItsEdition) {
  ketta::test::TempDir data;
  auto result = ketta::test::RunProcess(
      ketta::test::BinPath("ketta-boot"),
      {"--package", std::string(KETTA_BUILD_DIR) + "/demo/package", "--data", data.Path(), "--unpaced"});
  EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
  EXPECT_NE(result.out.find("I [Ketta] login types of KR: Google, Apple, Guest\n"), std::string::npos) << result.out;
  EXPECT_EQ(result.out.find("\nW "), std::string::npos) << result.out;
  EXPECT_EQ(result.out.find("\nE "), std::string::npos) << result.out;
}

}  // namespace
