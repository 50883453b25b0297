// Child processes: streams read on their own threads, exit codes, start failures,
// writes to a child that has gone, killing.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "ExpectRaises.h"
#include "Sys/Exception.h"
#include "Sys/Process.h"

namespace {

using Lines = std::vector<std::optional<std::string>>;

// Collects a stream's lines; callable from a reader thread.
struct LineSink {
  // The callback holds a pointer to this sink, so the sink must outlive the process that calls it.
  // The tests declare it before the process for that reason.
  Sys::DataReceived Callback() {
    return [this](const std::optional<std::string>& line) {
      std::lock_guard lock(mutex);
      lines.push_back(line);
    };
  }
  std::mutex mutex;
  Lines lines;
};

Sys::ProcessStartInfo Shell(const std::string& script) {
  Sys::ProcessStartInfo info;
  info.fileName = "/bin/sh";
  info.arguments = {"-c", script};
  return info;
}

TEST(ProcessTest, DeliversBothStreamsInLinesThenTheirEnd) {
  LineSink out, err;
  // Stays -1 if the exit callback never runs.
  std::atomic<int> exitedAfterLines{-1};
  // The script mixes both line endings, an empty line and a last line without an ending. Both
  // endings are stripped, the empty line is kept, and the unfinished line is still delivered
  // before the end mark.
  auto info = Shell("printf 'one\\r\\ntwo\\n\\nlast'; echo bad >&2; exit 7");
  info.redirectStandardOutput = info.redirectStandardError = true;
  info.outputDataReceived = out.Callback();
  info.errorDataReceived = err.Callback();
  // Runs on another thread, hence the lock for the lines and the atomic for the count.
  info.exited = [&] {
    std::lock_guard lock(out.mutex);
    exitedAfterLines = static_cast<int>(out.lines.size());
  };
  auto process = Sys::Process::Start(info);
  process->WaitForExit();
  // Read without the lock: WaitForExit returns only after both streams have delivered their end.
  EXPECT_EQ(out.lines, (Lines{"one", "two", "", "last", std::nullopt}));
  EXPECT_EQ(err.lines, (Lines{"bad", std::nullopt}));
  EXPECT_TRUE(process->HasExited());
  EXPECT_EQ(process->ExitCode(), 7);
  process.reset();  // joins the waiter, so the exit callback has run
  // Four lines and the end mark make five, so the exit callback came after all output.
  EXPECT_EQ(exitedAfterLines.load(), 5);
}

TEST(ProcessTest, CollectsStreamsWithoutCallbacksWhole) {
  // More than a pipe holds on each stream, while the input is still open.
  auto info = Shell("head -c 300000 /dev/zero | tr '\\0' a; head -c 200000 /dev/zero >&2; cat");
  info.redirectStandardInput = info.redirectStandardOutput = info.redirectStandardError = true;
  auto process = Sys::Process::Start(info);
  // Nobody has asked for the output yet, so the process object must drain both pipes by itself;
  // otherwise the child would block on a full pipe and never reach cat.
  EXPECT_TRUE(process->WriteStandardInput("tail\n"));
  // cat ends only when its input does, so without this the wait for the output would not finish.
  // The second call has no effect.
  process->CloseStandardInput();
  process->CloseStandardInput();
  const std::string out = process->StandardOutputText();
  // 300000 letters and the five characters of "tail\n".
  EXPECT_EQ(out.size(), 300005u);
  EXPECT_EQ(out.substr(out.size() - 6), "atail\n");
  EXPECT_EQ(process->StandardErrorText().size(), 200000u);
  process->WaitForExit();
  EXPECT_EQ(process->ExitCode(), 0);
}

TEST(ProcessTest, StreamsReadInLinesOrNotRedirectedAreNotCollected) {
  auto info = Shell("exit 0");
  info.redirectStandardOutput = true;
  // A stream with a line callback is not kept as a whole as well, so asking for its text raises.
  info.outputDataReceived = [](const std::optional<std::string>&) {};
  auto process = Sys::Process::Start(info);
  EXPECT_RAISES(process->StandardOutputText(), Sys::InvalidOperationException,
                "The stream was not redirected or is read in lines.");
  EXPECT_RAISES(process->StandardErrorText(), Sys::InvalidOperationException,
                "The stream was not redirected or is read in lines.");
  EXPECT_RAISES(process->WriteStandardInput("x"), Sys::InvalidOperationException,
                "StandardIn has not been redirected.");
  process->WaitForExit();
}

TEST(ProcessTest, ASignalEndsWithOneHundredTwentyEightPlusItsNumber) {
  auto process = Sys::Process::Start(Shell("kill -TERM $$"));
  process->WaitForExit();
  // SIGTERM is 15, so the code is 143, the same value a shell reports.
  EXPECT_EQ(process->ExitCode(), 128 + SIGTERM);
}

TEST(ProcessTest, StartFailureRaisesTheGeneralErrorWithTheSystemsText) {
  Sys::ProcessStartInfo info;
  info.fileName = "/nonexistent/program";
  info.workingDirectory = "/";
  try {
    Sys::Process::Start(info);
    FAIL() << "started";
  } catch (const Sys::Exception& e) {
    EXPECT_STREQ(e.KindName(), "System.Exception");
    EXPECT_EQ(e.Message(),
              "An error occurred trying to start process '/nonexistent/program' with working directory '/'. "
              "No such file or directory");
  }
  // Now the program exists and the folder does not. The system's text is the same for both, so
  // only the paths in the message tell them apart.
  info.fileName = "/bin/sh";
  info.workingDirectory = "/nonexistent/folder";
  EXPECT_RAISES(Sys::Process::Start(info), Sys::Exception,
                "An error occurred trying to start process '/bin/sh' with working directory '/nonexistent/folder'. "
                "No such file or directory");
}

TEST(ProcessTest, FindsNamesOnThePathAndRunsInTheWorkingDirectory) {
  Sys::ProcessStartInfo info;
  // A name without a slash is looked up on the PATH.
  info.fileName = "pwd";
  info.workingDirectory = "/usr";
  info.redirectStandardOutput = true;
  auto process = Sys::Process::Start(info);
  // No WaitForExit is needed first: asking for the text waits for the end of the stream.
  EXPECT_EQ(process->StandardOutputText(), "/usr\n");
}

TEST(ProcessTest, WritingToAChildThatHasGoneAnswersFalse) {
  auto info = Shell("exit 0");
  info.redirectStandardInput = true;
  auto process = Sys::Process::Start(info);
  // Once the child has gone, nothing holds the reading end of the pipe, so the write is sure to
  // fail.
  process->WaitForExit();
  // Without the guard, SIGPIPE would end this test program here.
  EXPECT_FALSE(process->WriteStandardInput(std::string(1 << 20, 'x')));
  // The failed write closed the input, so a second one raises as if it had never been redirected.
  EXPECT_RAISES(process->WriteStandardInput("x"), Sys::InvalidOperationException,
                "StandardIn has not been redirected.");
}

TEST(ProcessTest, KillEndsTheWholeGroup) {
  // The shell starts a sleep in the background and waits for it, so two processes hold the output
  // pipe.
  auto info = Shell("sleep 60 & echo started; wait");
  info.redirectStandardOutput = true;
  // The shell leads its own group, so Kill reaches the sleep but not this test program.
  info.newProcessGroup = true;
  LineSink out;
  info.outputDataReceived = out.Callback();
  auto process = Sys::Process::Start(info);
  // A wait that runs out answers false and leaves the child running.
  EXPECT_FALSE(process->WaitForExit(std::chrono::milliseconds(200)));
  EXPECT_FALSE(process->HasExited());
  EXPECT_RAISES(process->ExitCode(), Sys::InvalidOperationException,
                "Process must exit before requested information can be determined.");
  process->Kill();
  // The background sleep holds the output open too: the group kill ends it.
  EXPECT_TRUE(process->WaitForExit(std::chrono::seconds(10)));
  EXPECT_EQ(process->ExitCode(), 128 + SIGKILL);
  EXPECT_EQ(out.lines, (Lines{"started", std::nullopt}));
  process->Kill();  // after the exit: nothing
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// GCC announces a sanitizer by a macro, Clang through __has_feature. That test is nested because a
// preprocessor without __has_feature could not parse the call.
#define KETTA_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define KETTA_SANITIZED 1
#endif
#endif

#ifndef KETTA_SANITIZED
// The iterator's own descriptor is counted too, but in both calls alike, so the before and after
// figures can be compared.
std::size_t OpenDescriptors() {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

// The address space in use, from /proc/self/status.
rlim_t AddressSpaceInUse() {
  std::ifstream status("/proc/self/status");
  // The number after the seven characters of "VmSize:" is in kB, hence the factor 1024; stoull
  // skips the blanks before it and stops at the unit.
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmSize:", 0) == 0) return static_cast<rlim_t>(std::stoull(line.substr(7))) * 1024;
  // Zero means the line was not found, and the caller gives up on it.
  return 0;
}

// Runs in a forked child: with too little address space left for a thread's stack,
// the first reader thread cannot start after the child has begun.
[[noreturn]] void StartWithoutRoomForAThread() {
  // Writes the reason and leaves at once with code 1, running no destructors or exit handlers in
  // the forked child.
  auto fail = [](const std::string& why) {
    std::fprintf(stderr, "%s\n", why.c_str());
    std::_Exit(1);
  };
  const std::size_t before = OpenDescriptors();
  const rlim_t inUse = AddressSpaceInUse();
  rlimit original{};
  if (inUse == 0 || ::getrlimit(RLIMIT_AS, &original) != 0) fail("no address space figures");
  // Room for the spawn's small stack and the error's text, not for a thread's 8 MiB.
  rlimit tight{inUse + 2 * 1024 * 1024, original.rlim_max};
  // cat would wait for input as long as its pipe stays open, so a child left behind would still be
  // there for the checks below.
  auto info = Shell("cat");
  info.redirectStandardInput = info.redirectStandardOutput = info.redirectStandardError = true;
  std::string message;
  // Only the soft limit drops. The hard one stays as it was, so the original can be put back
  // without privileges.
  if (::setrlimit(RLIMIT_AS, &tight) != 0) fail("setrlimit");
  try {
    Sys::Process::Start(info);
  } catch (const Sys::Exception& e) {
    message = e.Message();
  }
  ::setrlimit(RLIMIT_AS, &original);
  // The message stays empty if Start raised nothing, which means the limit was not tight enough to
  // test anything.
  if (message.empty()) fail("started");
  // This is the system's text for EAGAIN, the error of a thread that cannot be created.
  if (message.find("Resource temporarily unavailable") == std::string::npos) fail("raised: " + message);
  errno = 0;
  // ECHILD means that there is no child at all; a return of 0 would mean one still runs, and a
  // process id that one had ended unreaped.
  if (::waitpid(-1, nullptr, WNOHANG) != -1 || errno != ECHILD) fail("a child was left unreaped");
  if (OpenDescriptors() != before) fail("a descriptor was left open");
  std::_Exit(0);
}

#endif

TEST(ProcessDeathTest, AReaderThreadThatCannotStartLeavesNoPipeAndNoChild) {
#ifdef KETTA_SANITIZED
  GTEST_SKIP() << "the sanitizers' own memory does not fit a tight address space";
#else
  // A fresh program, so that no stack a finished thread left in the C library's cache can serve.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Code 0 is reached only after all the checks in the child have passed.
  EXPECT_EXIT(StartWithoutRoomForAThread(), ::testing::ExitedWithCode(0), "");
#endif
}

}  // namespace
