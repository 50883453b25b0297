#include "ProcessHelper.h"

#include <filesystem>
#include <mutex>
#include <utility>

#include "Logger.h"
#include "Sys/Exception.h"

namespace BraskCoreLib {
namespace {

const char* const kShell = "/bin/sh";

// The splitting rule written at the header.
std::vector<std::string> SplitArguments(const std::string& text) {
  std::vector<std::string> arguments;
  std::string current;
  bool quoted = false;
  bool started = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\' && i + 1 < text.size() && text[i + 1] == '"') {
      current += '"';
      started = true;
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
      started = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (started) arguments.push_back(std::move(current));
      current.clear();
      started = false;
    } else {
      current += c;
      started = true;
    }
  }
  if (started) arguments.push_back(std::move(current));
  return arguments;
}

// Runs the program with its input closed and both outputs joined line by line.
std::string RunCollecting(const std::string& program, std::vector<std::string> arguments,
                          const std::string& workingDir) {
  std::mutex mutex;
  std::string text;
  auto append = [&](const char* mark) {
    return [&, mark](const std::optional<std::string>& line) {
      if (!line) return;
      std::lock_guard lock(mutex);
      text += mark;
      text += *line;
      text += '\n';
    };
  };
  Sys::ProcessStartInfo info;
  info.fileName = program;
  info.arguments = std::move(arguments);
  info.workingDirectory = workingDir;
  info.redirectStandardInput = info.redirectStandardOutput = info.redirectStandardError = true;
  info.outputDataReceived = append("");
  info.errorDataReceived = append("error>>");
  auto process = Sys::Process::Start(info);
  process->CloseStandardInput();
  process->WaitForExit();
  return text;
}

}  // namespace

std::shared_ptr<Sys::Process> ProcessHelper::runAsync(const std::string& exec, const std::string& arg,
                                                      Sys::DataReceived onMsg, std::function<void()> onExited,
                                                      const std::optional<std::string>& workingDirectory) {
  Sys::ProcessStartInfo info;
  info.fileName = exec;
  info.arguments = SplitArguments(arg);
  info.workingDirectory = workingDirectory;
  info.redirectStandardInput = info.redirectStandardOutput = true;
  info.outputDataReceived = onMsg ? std::move(onMsg) : [](const std::optional<std::string>&) {};
  info.exited = std::move(onExited);
  return Sys::Process::Start(info);
}

std::string ProcessHelper::run(const std::string& exec, const std::string& arg) {
  return run(exec, arg, std::filesystem::current_path().string());
}

std::string ProcessHelper::run(const std::string& exec, const std::string& arg, const std::string& workingDir) {
  return RunCollecting(exec, SplitArguments(arg), workingDir);
}

std::string ProcessHelper::runCmd(const std::string& exec, const std::string& arg, const std::string& workingDir) {
  return RunCollecting(kShell, {"-c", exec + " " + arg}, workingDir);
}

void ProcessHelper::RunProcess(const std::shared_ptr<std::vector<std::string>>& cmdlines) {
  Sys::ThrowIfNull(cmdlines);
  Sys::ProcessStartInfo info;
  info.fileName = kShell;
  info.redirectStandardInput = info.redirectStandardOutput = info.redirectStandardError = true;
  // Both outputs are read from the start, before any input is written.
  auto process = Sys::Process::Start(info);
  bool reading = true;
  for (const std::string& line : *cmdlines) {
    Logger::Log("executing " + line);
    if (reading) reading = process->WriteStandardInput(line + "\n");
  }
  if (reading) process->WriteStandardInput("exit\n");
  process->CloseStandardInput();
  const std::string output = process->StandardOutputText();
  const std::string error = process->StandardErrorText();
  Logger::Log(output);
  if (!error.empty()) Logger::Error(error);
  process->WaitForExit();
}

}  // namespace BraskCoreLib
