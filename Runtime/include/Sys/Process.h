// Child processes: a program started by its argument vector (never through a
// shell), with any of its standard streams on pipes.
//
//   Sys::ProcessStartInfo info;
//   info.fileName = "git";
//   info.arguments = {"status", "--short"};
//   info.redirectStandardOutput = true;
//   info.outputDataReceived = [](const std::optional<std::string>& line) { ... };  // a reader thread
//   auto process = Sys::Process::Start(info);
//   process->WaitForExit();
//   int code = process->ExitCode();
//
// Conventions:
// - Each redirected output stream is read from the moment of the start on a
//   thread of its own, so neither stream can fill up and stall the child while
//   the caller writes its input or waits. A stream with a callback is delivered in
//   lines (without "\n" or "\r\n"; a last line without an end too), then one
//   absent text at its end; a stream without one is collected whole.
// - A stream that is not redirected is the caller's own (inherited).
// - The child starts with default signal handling and an empty signal mask, so
//   it dies of SIGPIPE as usual; writing to a child that has gone never raises
//   SIGPIPE in the caller.
// - The exit code is the child's exit status, or 128 + the signal number when a
//   signal ended it (as shells report it).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Sys {

// Receives one line of a child's stream, or absent at the stream's end.
using DataReceived = std::function<void(const std::optional<std::string>& line)>;

struct ProcessStartInfo {
  // A path, or a name without '/' looked up in PATH.
  std::string fileName;
  // argv[1..], passed as they are.
  std::vector<std::string> arguments;
  // Absent: the caller's current directory.
  std::optional<std::string> workingDirectory;
  bool redirectStandardInput = false;
  bool redirectStandardOutput = false;
  bool redirectStandardError = false;
  // Called on the stream's reader thread; empty: the stream is collected whole.
  DataReceived outputDataReceived;
  DataReceived errorDataReceived;
  // Called once the child has exited and its redirected streams have ended, on
  // the process's own waiter thread.
  std::function<void()> exited;
  // The child leads a process group of its own, and Kill signals the whole group.
  bool newProcessGroup = false;
};

class Process {
 public:
  // Starts the program. A program that cannot be started (missing, not
  // executable, a bad working directory) raises the general error Sys::Exception
  // "An error occurred trying to start process '<fileName>' with working directory
  // '<dir>'. <the system's text>". So does a failed set-up call, and a thread that
  // cannot be made once the child runs: that child is killed and reaped first, and
  // no pipe end of ours stays open.
  static std::shared_ptr<Process> Start(const ProcessStartInfo& info);

  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  pid_t Id() const;

  // Writes `text` to the child's standard input. Answers false (and closes the
  // input) when the child no longer reads it. Raises InvalidOperationException
  // "StandardIn has not been redirected." when the input is not a pipe of ours
  // or was closed, IOException with the system's text on another failure.
  bool WriteStandardInput(std::string_view text);
  // Ends the child's input (it reads end of file). Idempotent.
  void CloseStandardInput();

  // Waits until the child has exited and its redirected streams have ended.
  void WaitForExit();
  // The same for at most `timeout`; answers whether it happened.
  bool WaitForExit(std::chrono::milliseconds timeout);
  // Whether the child has exited (its streams may still be read).
  bool HasExited() const;
  // Raises InvalidOperationException "Process must exit before requested
  // information can be determined." before the child has exited.
  int ExitCode() const;
  // Sends `signal` to the child (to its group with newProcessGroup); nothing once
  // it has exited.
  void Kill(int signal = SIGKILL);

  // The whole standard output or error text, once the stream has ended (waits for
  // that). Raises InvalidOperationException "The stream was not redirected or is
  // read in lines." when the stream is not collected.
  std::string StandardOutputText();
  std::string StandardErrorText();

  struct State;

 private:
  explicit Process(std::shared_ptr<State> state);
  std::shared_ptr<State> state_;
  std::thread waiter_;
};

}  // namespace Sys
