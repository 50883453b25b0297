#include "Logger.h"

#include "TovraConsoleOutput.h"

bool Logger::reportCrashlytics = false;

bool Logger::Verbose() { return registry_.state.verbose; }
void Logger::Verbose(bool value) { registry_.state.verbose = value; }

void Logger::DispatchFrom(std::size_t first, const std::string& str, int32_t level, uint32_t sessionIdx) {
  State& state = registry_.state;
  if (state.outputs.empty()) {
    state.outputs = {std::make_shared<BraskCoreLib::TovraConsoleOutput>()};
  } else if (state.outputs[first] != nullptr) {
    // printLine has read this output's threshold already; it is not asked twice.
    OutputPtr output = state.outputs[first];  // kept alive while it prints, even if it changes the list
    output->printLine(state.prefix, str, level, sessionIdx);
    ++first;
  }
  // By index, reading the list again at each step: an output may add outputs (or
  // replace the list) while it prints, and a new one still receives this line.
  for (std::size_t i = first; i < state.outputs.size(); ++i) {
    const OutputPtr& candidate = state.outputs[i];
    if (candidate == nullptr) throw Sys::NullReferenceException();
    if (!(candidate->level() <= level || state.verbose)) continue;
    OutputPtr output = candidate;
    output->printLine(state.prefix, str, level, sessionIdx);
  }
}

void Logger::InfoFormatted(const std::string& fmt, const Sys::FormatArg& arg, uint32_t sessionIdx) {
  std::string text;
  Sys::AppendFormat(text, Sys::CultureInfo::CurrentCulture(), fmt, std::span<const Sys::FormatArg>(&arg, 1));
  printLine(text, 0, sessionIdx);
}

void Logger::Log(const std::shared_ptr<LogInfo>&, const std::string& msg, bool error, uint32_t sessionIdx) {
  printLine(msg, error ? 2 : 0, sessionIdx);
}

void Logger::Error(const std::shared_ptr<LogInfo>&, const std::string& msg, uint32_t sessionIdx) {
  printLine(msg, 2, sessionIdx);
}

void Logger::AssertFlag(const std::string& msg, bool val, uint32_t sessionIdx) {
  if (!val) printLine("Assertion Failed " + msg, 2, sessionIdx);
}

void(Logger::assert)(const std::string& msg, const Sys::Object& val, uint32_t sessionIdx) {
  bool absent = !val.has_value() || val.type() == typeid(std::nullptr_t);
  AssertFlag(msg, !absent, sessionIdx);
}

void Logger::Exception(const std::shared_ptr<const Sys::Exception>& e, const std::string& msg, uint32_t sessionIdx) {
  Sys::ThrowIfNull(e);
  Exception(*e, msg, sessionIdx);
}

void Logger::Exception(const Sys::Exception& e, const std::string& msg, uint32_t sessionIdx) {
  std::string text = "Exception: " + e.Message();
  if (!msg.empty()) text += "\nMsg: " + msg;
  text += "\nStackTrace: " + e.StackTrace() + "\n";
  if (const auto& inner = e.InnerException())
    text += "\nInnerException: " + inner->Message() + "\nStackTrace: " + inner->StackTrace() + "\n";
  Error(text, sessionIdx);
}

void Logger::Exception(const std::string& msg) {
  try {
    throw Sys::Exception(msg);
  } catch (const Sys::Exception& e) {
    Exception(e, std::string(), 0);
  }
}

void Logger::Init(std::optional<std::string> pre, const std::vector<OutputPtr>* args) {
  if (args == nullptr) throw Sys::ArgumentNullException("collection");
  State& state = registry_.state;
  state.prefix = std::move(pre);
  state.outputs = *args;
}

void Logger::Init(std::optional<std::string> pre, const std::vector<OutputPtr>& args) { Init(std::move(pre), &args); }

void Logger::Add(OutputPtr output) { registry_.state.outputs.push_back(std::move(output)); }

void Logger::Remove(const std::function<bool(const OutputPtr&)>& match) {
  if (!match) throw Sys::ArgumentNullException("match");
  // By index against the live list: `match` may add outputs while it is asked,
  // and those are asked too.
  std::vector<OutputPtr>& outputs = registry_.state.outputs;
  std::vector<OutputPtr> kept;
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    OutputPtr output = outputs[i];
    if (!match(output)) kept.push_back(std::move(output));
  }
  outputs = std::move(kept);
}

void Logger::ResetForTests() {
  registry_.state = State{};
  reportCrashlytics = false;
  BraskCoreLib::TovraConsoleOutput::showLog = true;
}
