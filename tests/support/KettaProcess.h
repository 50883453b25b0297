// Helpers for tests that run this project's programs as child processes.
//
//   auto result = ketta::test::RunProcess(ketta::test::BinPath("ketta-store"), {"--bogus"});
//   EXPECT_EQ(result.exitCode, 2);
//
//   ketta::test::TempDir dir;
//   ketta::test::StoreServer store(dir.Path(), {"/a.bin=truncate"});
//   Fetch(store.BaseUrl() + "a.bin");  // served by a real ketta-store child
//
// Programs are started directly (no shell), in their own process group, with
// their standard input at its end. RunProcess runs on the runtime's child
// processes (Sys/Process.h). A StoreServer child is killed when the thread that
// started it ends (so a crashed test leaves no server behind): start it on the
// thread that uses it, not on a short-lived helper thread.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ketta::test {

struct ProcessResult {
  int exitCode = -1;      // the exit status, or 128 + signal number when a signal ended it
  std::string out;        // all of standard output
  std::string err;        // all of standard error
  bool timedOut = false;  // the child outlived the timeout and was killed
};

// Runs `program` with `args` (argv[1..]), captures standard output and error
// fully (both pipes read side by side so neither stalls the child) and waits at
// most `timeout`; then kills the child (and its process group) and sets
// timedOut. Throws std::runtime_error when the program cannot be started.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         std::chrono::milliseconds timeout = std::chrono::seconds(60));

// Path of a program built by this project: KETTA_BIN_DIR "/" + name.
std::string BinPath(const std::string& name);

// A fresh temporary directory, removed recursively on destruction.
class TempDir {
 public:
  TempDir();  // throws std::runtime_error when no directory can be made
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const;

 private:
  std::string path_;
};

// Starts ketta-store as a child serving `root` on a free port, with its request
// log in a private temporary folder. `faults` are "URLPATH=KIND" texts as the
// program's --fault takes them. Throws std::runtime_error (holding the child's
// standard error) when the server does not announce its port within 10 s.
// The destructor stops it: SIGTERM, then SIGKILL after 5 s, and reaps it.
class StoreServer {
 public:
  explicit StoreServer(const std::string& root, const std::vector<std::string>& faults = {});
  ~StoreServer();
  StoreServer(const StoreServer&) = delete;
  StoreServer& operator=(const StoreServer&) = delete;

  int Port() const;
  std::string BaseUrl() const;  // "http://127.0.0.1:PORT/"
  // Lines of the request log written so far ("GET /a/b.txt"), in arrival order.
  // A request's line is written before it is answered (or stalled, or dropped).
  std::vector<std::string> RequestLog() const;

  // Sends `signal`, waits (SIGKILL after 5 s), reaps the child and answers its
  // exit code as ProcessResult::exitCode does. Later calls answer the same code.
  int Stop(int signal = SIGTERM);

 private:
  TempDir work_;
  pid_t pid_ = -1;
  int port_ = 0;
  int exitCode_ = -1;
};

}  // namespace ketta::test
