// The process helpers themselves: capture, exit codes, timeouts, clean-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "KettaProcess.h"

namespace {

using ketta::test::RunProcess;
using ketta::test::StoreServer;
using ketta::test::TempDir;

TEST(RunProcessTest, CapturesBothStreamsFullyAndTheExitCode) {
  // More than a pipe holds on each stream: reading one only would stall the child.
  const auto result =
      RunProcess("/bin/sh", {"-c", "head -c 300000 /dev/zero; head -c 200000 /dev/zero >&2; echo end; exit 3"});
  // The 300 ms style of cut-off plays no part here: the default timeout of 60 s applies, so a
  // stalled pipe would show up as timedOut.
  EXPECT_FALSE(result.timedOut);
  EXPECT_EQ(result.exitCode, 3);
  // The extra 4 bytes are "end\n", which the shell writes only after both head commands finish, so
  // standard output must still be read after the error output.
  EXPECT_EQ(result.out.size(), 300000u + 4u);
  EXPECT_EQ(result.out.substr(result.out.size() - 4), "end\n");
  EXPECT_EQ(result.err.size(), 200000u);
}

TEST(RunProcessTest, PassesArgumentsUnchangedWithoutShell) {
  const auto result = RunProcess("/bin/echo", {"a b", "$HOME", "'q'"});
  EXPECT_EQ(result.exitCode, 0);
  // A shell would have expanded $HOME and stripped the quotes around q.
  EXPECT_EQ(result.out, "a b $HOME 'q'\n");
}

TEST(RunProcessTest, KillsTheChildAfterTheTimeout) {
  // With exec, sleep takes over the shell's process, so the child itself is what the timeout
  // kills.
  const auto result = RunProcess("/bin/sh", {"-c", "echo started; exec sleep 60"}, std::chrono::milliseconds(300));
  EXPECT_TRUE(result.timedOut);
  EXPECT_EQ(result.exitCode, 128 + SIGKILL);
  EXPECT_EQ(result.out, "started\n");
}

TEST(RunProcessTest, ReportsASignalAsShellsDo) {
  // $$ is the shell's own process id, so the child ends by signal 15 and the result is 128 + 15 =
  // 143.
  EXPECT_EQ(RunProcess("/bin/sh", {"-c", "kill -TERM $$"}).exitCode, 128 + SIGTERM);
}

TEST(RunProcessTest, ThrowsWhenTheProgramCannotStart) {
  EXPECT_THROW(RunProcess("/nonexistent/program", {}), std::runtime_error);
}

TEST(TempDirTest, IsFreshAndRemovedWithItsContent) {
  // Declared outside the block so the path can still be checked after dir is destroyed.
  std::string path;
  {
    TempDir dir;
    TempDir other;
    path = dir.Path();
    EXPECT_NE(path, other.Path());
    ASSERT_TRUE(std::filesystem::is_directory(path));
    EXPECT_TRUE(std::filesystem::is_empty(path));
    std::filesystem::create_directories(path + "/a/b");
    // The temporary stream closes at the end of this statement, so no open file remains when dir
    // is removed.
    std::ofstream(path + "/a/b/c.txt") << "x";
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(StoreServerTest, ConstructorThrowsWithTheServersError) {
  TempDir dir;
  try {
    StoreServer store(dir.Path() + "/missing");
    FAIL() << "the server started";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("is not a directory"), std::string::npos) << e.what();
  }
}

TEST(StoreServerTest, AnnouncesItsPortAndStopsWithExitZero) {
  TempDir dir;
  // Declared after dir, so it is destroyed first and the server stops before its root is removed.
  StoreServer store(dir.Path());
  EXPECT_GT(store.Port(), 0);
  EXPECT_EQ(store.BaseUrl(), "http://127.0.0.1:" + std::to_string(store.Port()) + "/");
  EXPECT_TRUE(store.RequestLog().empty());
  EXPECT_EQ(store.Stop(), 0);
  EXPECT_EQ(store.Stop(), 0);
}

}  // namespace
