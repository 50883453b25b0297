// Running programs: argument splitting, collected output, the shell forms and
// the input-fed shell, on real child processes.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <mutex>

#include "../Logger/LoggerTestSupport.h"
#include "CaseName.h"
#include "ExpectRaises.h"
#include "KettaProcess.h"
#include "ProcessHelper.h"

namespace {

using BraskCoreLib::ProcessHelper;

struct StreamLines {
  std::vector<std::string> out;
  std::vector<std::string> err;  // without the mark
  bool operator==(const StreamLines&) const = default;
};

// The lines of a collected text by stream; the order between the two streams is the arrival order, which varies.
StreamLines ByStream(const std::string& text) {
  StreamLines lines;
  const std::string mark = "error>>";
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = text.substr(start, end - start);
    if (line.compare(0, mark.size(), mark) == 0) {
      lines.err.push_back(line.substr(mark.size()));
    } else {
      lines.out.push_back(line);
    }
  }
  EXPECT_EQ(start, text.size()) << "the text ends with a line end";
  return lines;
}

TEST(ProcessHelperTest, RunJoinsOutputAndMarkedErrorLines) {
  const std::string text = ProcessHelper::run("/bin/sh", "-c \"echo ok; echo bad >&2; echo more\"");
  EXPECT_EQ(ByStream(text), (StreamLines{{"ok", "more"}, {"bad"}}));
  EXPECT_EQ(text.size(), std::string("ok\nerror>>bad\nmore\n").size());
}

struct SplitCase {
  const char* name;
  const char* arg;
  const char* printed;
};
KETTA_CASE_PRINTS_NAME(SplitCase)

class ArgumentSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(ArgumentSplitTest, GivesTheArguments) {
  EXPECT_EQ(ProcessHelper::run("/usr/bin/printf", std::string("[%s]\\n ") + GetParam().arg), GetParam().printed);
}

INSTANTIATE_TEST_SUITE_P(Rules, ArgumentSplitTest,
                         ::testing::Values(SplitCase{"Spaces", "a  b\tc", "[a]\n[b]\n[c]\n"},
                                           SplitCase{"QuotesGroup", "\"a b\" c\"d e\"f", "[a b]\n[cd ef]\n"},
                                           SplitCase{"EmptyQuotes", "\"\" x", "[]\n[x]\n"},
                                           SplitCase{"EscapedQuote", "a\\\"b \"c\\\"d\"", "[a\"b]\n[c\"d]\n"},
                                           SplitCase{"OtherBackslashesStay", "a\\b", "[a\\b]\n"},
                                           SplitCase{"NoShell", "'$HOME' `x` ;", "['$HOME']\n[`x`]\n[;]\n"}),
                         ketta::test::CaseName());

TEST(ProcessHelperTest, RunClosesTheInputAndUsesTheWorkingDirectory) {
  ketta::test::TempDir dir;
  EXPECT_EQ(ProcessHelper::run("/bin/cat", ""), "");
  EXPECT_EQ(ProcessHelper::run("/bin/pwd", "", dir.Path()), dir.Path() + "\n");
  EXPECT_EQ(ProcessHelper::run("/bin/pwd", ""), std::filesystem::current_path().string() + "\n");
}

TEST(ProcessHelperTest, RunCmdGoesThroughTheShell) {
  ketta::test::TempDir dir;
  EXPECT_EQ(ByStream(ProcessHelper::runCmd("echo", "$((2+3)); pwd; echo e >&2", dir.Path())),
            (StreamLines{{"5", dir.Path()}, {"e"}}));
}

TEST(ProcessHelperTest, AProgramThatCannotStartRaises) {
  const std::string message = "An error occurred trying to start process '/nonexistent/tool' with working directory '" +
                              std::filesystem::current_path().string() + "'. No such file or directory";
  EXPECT_RAISES(ProcessHelper::run("/nonexistent/tool", "x"), Sys::Exception, message);
  EXPECT_RAISES(ProcessHelper::runAsync("/nonexistent/tool", "", nullptr, nullptr), Sys::Exception, message);
}

TEST(ProcessHelperTest, RunAsyncHandsOverLinesThenTheEndThenTheExit) {
  std::mutex mutex;
  std::vector<std::optional<std::string>> lines;
  std::atomic<bool> exited{false};
  auto process = ProcessHelper::runAsync(
      "/bin/cat", "",
      [&](const std::optional<std::string>& line) {
        std::lock_guard lock(mutex);
        lines.push_back(line);
      },
      [&] { exited = true; });
  EXPECT_TRUE(process->WriteStandardInput("a\nb\n"));
  process->CloseStandardInput();
  process->WaitForExit();
  EXPECT_EQ(lines, (std::vector<std::optional<std::string>>{"a", "b", std::nullopt}));
  process.reset();
  EXPECT_TRUE(exited);
  // Neither callback is required.
  auto quiet = ProcessHelper::runAsync("/bin/echo", "x", nullptr, nullptr, "/");
  quiet->WaitForExit();
  EXPECT_EQ(quiet->ExitCode(), 0);
}

class RunProcessTest : public ::testing::Test {
 protected:
  void SetUp() override { Logger::Init(std::nullopt, {output}); }
  void TearDown() override { Logger::Init(std::nullopt, std::vector<Logger::OutputPtr>{}); }
  std::shared_ptr<RecordingOutput> output = std::make_shared<RecordingOutput>(-1);
};

TEST_F(RunProcessTest, FeedsTheShellAndLogsItsOutputs) {
  ProcessHelper::RunProcess(std::make_shared<std::vector<std::string>>(
      std::vector<std::string>{"echo one", "echo two >&2", "x=3", "echo $x"}));
  EXPECT_EQ(output->lines, (std::vector<RecordedLine>{{std::nullopt, "executing echo one", 0, 0},
                                                      {std::nullopt, "executing echo two >&2", 0, 0},
                                                      {std::nullopt, "executing x=3", 0, 0},
                                                      {std::nullopt, "executing echo $x", 0, 0},
                                                      {std::nullopt, "one\n3\n", 0, 0},
                                                      {std::nullopt, "two\n", 2, 0}}));
}

TEST_F(RunProcessTest, NoErrorLineWhenTheShellWritesNoErrors) {
  ProcessHelper::RunProcess(std::make_shared<std::vector<std::string>>());
  EXPECT_EQ(output->lines, (std::vector<RecordedLine>{{std::nullopt, "", 0, 0}}));
  EXPECT_RAISES(ProcessHelper::RunProcess(nullptr), Sys::NullReferenceException,
                "Object reference not set to an instance of an object.");
}

TEST_F(RunProcessTest, MoreThanAPipeBufferEachWayFinishes) {
  // The shell prints 256 KiB to each stream before it reads the rest of its
  // 256 KiB of input: writing all input before reading would stall both sides.
  std::vector<std::string> lines{"head -c 262144 /dev/zero | tr '\\0' o; head -c 262144 /dev/zero | tr '\\0' e >&2"};
  for (int i = 0; i < 2048; ++i) lines.push_back(": " + std::string(125, 'i'));
  lines.push_back("echo end");
  ProcessHelper::RunProcess(std::make_shared<std::vector<std::string>>(lines));
  ASSERT_EQ(output->lines.size(), lines.size() + 2);
  const RecordedLine& out = output->lines[lines.size()];
  EXPECT_EQ(out.str.size(), 262144u + 4u);
  EXPECT_EQ(out.str.substr(out.str.size() - 5), "oend\n");
  EXPECT_EQ(output->lines.back().str, std::string(262144, 'e'));
  EXPECT_EQ(output->lines.back().level, 2);
}

TEST_F(RunProcessTest, AShellThatEndsEarlyCannotKillTheHost) {
  std::vector<std::string> lines{"exit 0"};
  for (int i = 0; i < 4096; ++i) lines.push_back(": " + std::string(125, 'i'));  // 512 KiB nobody reads
  ProcessHelper::RunProcess(std::make_shared<std::vector<std::string>>(lines));
  ASSERT_EQ(output->lines.size(), lines.size() + 1);
  EXPECT_EQ(output->lines.back().str, "");
  EXPECT_EQ(output->lines[4096].str, "executing " + lines.back());
}

}  // namespace
