// Runs external programs for desktop tooling, with their output collected or
// handed over line by line.
//
//   std::string out = BraskCoreLib::ProcessHelper::run("/usr/bin/git", "log -1 --format=%H");
//   auto process = BraskCoreLib::ProcessHelper::runAsync("tail", "-f build.log",
//       [](const std::optional<std::string>& line) { ... }, [] { ... });
//
// Argument texts of run and runAsync are split into the program's arguments
// without a shell: spaces and tabs separate arguments; double quotes group text
// with its spaces into one argument (the quotes are dropped; "" gives an empty
// argument); \" stands for a quote, inside or outside quotes; any other backslash
// is kept as it is. No other character is special.
//
// runCmd and RunProcess hand their texts to the shell /bin/sh, so they are for
// trusted desktop tooling only and must never see outside input.
//
// A program that cannot be started raises the general error Sys::Exception with
// the system's text (see Sys::Process::Start); nothing here catches errors.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Sys/Process.h"

namespace BraskCoreLib {

class ProcessHelper {
 public:
  ProcessHelper() = default;

  // Starts `exec` with `arg` split as above in `workingDirectory` (absent: the
  // current directory) and answers at once. Its standard input stays open for the
  // caller; each line of its standard output goes to `onMsg` (when present) on a
  // reader thread, then one absent text at the stream's end; `onExited` (when
  // present) is called on the process's own thread once the child has exited and
  // its output has ended. Standard error is the caller's own.
  static std::shared_ptr<Sys::Process> runAsync(const std::string& exec, const std::string& arg,
                                                Sys::DataReceived onMsg, std::function<void()> onExited,
                                                const std::optional<std::string>& workingDirectory = std::nullopt);
  // run(exec, arg, the current directory).
  static std::string run(const std::string& exec, const std::string& arg);
  // Runs `exec` with `arg` split as above in `workingDir`, its input closed at
  // once, and waits for it to exit. Answers every line of its standard output
  // followed by "\n", and every line of its standard error as "error>>" + the line
  // + "\n", in the order they arrived (lines never interleave).
  static std::string run(const std::string& exec, const std::string& arg, const std::string& workingDir);
  // As run, with the shell: /bin/sh -c (exec + " " + arg).
  static std::string runCmd(const std::string& exec, const std::string& arg, const std::string& workingDir);
  // Feeds the lines, one by one, to /bin/sh on its standard input, logging
  // "executing " + line (Logger::Log) before each, then the line "exit". Then logs
  // the shell's whole standard output (Logger::Log) and, when not empty, its
  // standard error (Logger::Error). Both outputs are read while the input is
  // written, so a shell that prints a lot before reading everything cannot stall;
  // when the shell stops reading early, the remaining lines are logged but not
  // written. A null list raises NullReferenceException before anything starts.
  static void RunProcess(const std::shared_ptr<std::vector<std::string>>& cmdlines);
};

}  // namespace BraskCoreLib
