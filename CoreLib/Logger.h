// The core library's log. A line goes unchanged, with its level and the caller's
// index, to every registered output whose threshold the level reaches (to every
// output while Verbose is set). When no output is registered at the moment a line
// is written, an engine-console output is installed first.
//
//   Logger::Log("loaded");                        // information, level 0
//   Logger::Warning("slow frame", 3);             // level 1, index 3
//   Logger::Init("game", {std::make_shared<MyOutput>()});
//
// Levels: -1 debug, 0 information, 1 warning, 2 error; printLine takes any value.
// Everything here belongs to the main thread and is unguarded.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "Sys/Exception.h"
#include "Sys/Format.h"
#include "Sys/Object.h"

class LogInfo;

class Logger {
 public:
  // One destination of log lines.
  class IOutput {
   public:
    virtual ~IOutput() = default;
    // The lowest level that this output takes.
    virtual int32_t level() const = 0;
    // Writes one line: the logger's prefix (absent until Init), the text as given,
    // its level and the caller's index.
    virtual void printLine(const std::optional<std::string>& prefix, const std::string& str, int32_t level,
                           uint32_t sessionIdx) = 0;
  };
  using OutputPtr = std::shared_ptr<IOutput>;

  Logger() = default;

  // Kept for the game code; nothing here reads it.
  static bool reportCrashlytics;

  // While set, every output receives every line whatever its threshold.
  static bool Verbose();
  static void Verbose(bool value);

  // Hands `str` to the outputs (see the header comment). A null registered output
  // raises NullReferenceException when its turn comes; an error raised by an output
  // passes to the caller and the outputs after it do not receive the line.
  static void printLine(const std::string& str, int32_t level, uint32_t sessionIdx) {
    // The walk up to the first output that takes the line lives here, so that a line
    // nobody takes costs the caller only the thresholds' reads.
    const std::vector<OutputPtr>& outputs = registry_.state.outputs;
    for (std::size_t i = 0; i < outputs.size(); ++i) {
      const IOutput* candidate = outputs[i].get();
      if (candidate == nullptr || candidate->level() <= level || registry_.state.verbose) {
        DispatchFrom(i, str, level, sessionIdx);
        return;
      }
    }
    if (outputs.empty()) DispatchFrom(0, str, level, sessionIdx);
  }

  static void Debug(const std::string& msg) { printLine(msg, -1, 0); }
  static void Info(const std::string& msg, uint32_t sessionIdx = 0) { printLine(msg, 0, sessionIdx); }
  // `fmt` composite-formatted with `arg` as item 0, by the current culture; a
  // malformed format raises FormatException before anything is written. A second
  // argument of type uint32_t is the index of the form above; any other value
  // (numbers, text, boxes, objects with ToString) is the format argument.
  template <class A>
    requires(!std::is_same_v<std::remove_cvref_t<A>, uint32_t>)
  static void Info(const std::string& fmt, const A& arg, uint32_t sessionIdx = 0) {
    InfoFormatted(fmt, Sys::FormatArg(arg), sessionIdx);
  }
  static void Log(const std::string& msg, uint32_t sessionIdx = 0) { printLine(msg, 0, sessionIdx); }
  // The category is accepted and has no effect. Level 2 when `error`, else 0.
  static void Log(const std::shared_ptr<LogInfo>& logInfo, const std::string& msg, bool error, uint32_t sessionIdx = 0);
  static void Warning(const std::string& msg, uint32_t sessionIdx = 0) { printLine(msg, 1, sessionIdx); }
  static void Error(const std::string& msg, uint32_t sessionIdx = 0) { printLine(msg, 2, sessionIdx); }
  static void Error(const std::shared_ptr<LogInfo>& logInfo, const std::string& msg, uint32_t sessionIdx = 0);

  // "Assertion Failed " + msg at level 2 when `val` is false / absent. The name is
  // parenthesised so that the C library's assert macro cannot replace it; a caller
  // that includes <cassert> writes (Logger::assert)(...). Only a bool is a flag:
  // any other value (an int 0, a double 0.0) is a present object.
  template <std::same_as<bool> Flag>
  static void(assert)(const std::string& msg, Flag val, uint32_t sessionIdx = 0) {
    AssertFlag(msg, val, sessionIdx);
  }
  // Absent: an empty box or a box holding nullptr.
  static void(assert)(const std::string& msg, const Sys::Object& val, uint32_t sessionIdx = 0);
  template <class T>
  static void(assert)(const std::string& msg, const std::shared_ptr<T>& val, uint32_t sessionIdx = 0) {
    (assert)(msg, val != nullptr, sessionIdx);
  }
  template <class T>
  static void(assert)(const std::string& msg, const T* val, uint32_t sessionIdx = 0) {
    (assert)(msg, val != nullptr, sessionIdx);
  }

  // Writes the error text through Error(text, sessionIdx):
  //   "Exception: " + message [+ "\nMsg: " + msg] + "\nStackTrace: " + stack + "\n"
  //   [+ "\nInnerException: " + inner message + "\nStackTrace: " + inner stack + "\n"]
  // (msg part only for a non-empty msg; inner part only for a direct inner error).
  // A null `e` raises NullReferenceException.
  static void Exception(const std::shared_ptr<const Sys::Exception>& e, const std::string& msg = {},
                        uint32_t sessionIdx = 0);
  static void Exception(const Sys::Exception& e, const std::string& msg = {}, uint32_t sessionIdx = 0);
  // Raises a general error with message `msg`, catches it at once and writes it
  // through Exception(e), so the text carries a stack trace taken here.
  static void Exception(const std::string& msg);

  // Sets the prefix and replaces the outputs by a copy of `args`. A null `args`
  // raises ArgumentNullException (parameter "collection"). An empty list leaves the
  // logger without outputs, so the console output is installed at the next line.
  static void Init(std::optional<std::string> pre, const std::vector<OutputPtr>* args);
  static void Init(std::optional<std::string> pre, const std::vector<OutputPtr>& args);
  // Appends `output` (no test for duplicates or null).
  static void Add(OutputPtr output);
  // Removes every output for which `match` answers true; an empty `match` raises
  // ArgumentNullException (parameter "match"). A `match` that raises leaves the list unchanged.
  static void Remove(const std::function<bool(const OutputPtr&)>& match);

  // Tests only: the logger as a program that never configured it finds it (no
  // outputs, no prefix, Verbose off, reportCrashlytics false, the console
  // output's showLog set), so that tests of first use need no program of their own.
  static void ResetForTests();

 private:
  struct State {
    bool verbose = false;
    std::optional<std::string> prefix;
    std::vector<OutputPtr> outputs;
  };
  // Set up before any code runs and never destroyed, so a line written while the
  // program ends still finds it; main thread only.
  union Registry {
    constexpr Registry() : state() {}
    ~Registry() {}
    State state;
  };
  static Registry registry_;

  // The dispatch from output `first` on, which the walk in printLine found to take
  // the line (or to be null, or the list to be empty).
  static void DispatchFrom(std::size_t first, const std::string& str, int32_t level, uint32_t sessionIdx);
  static void AssertFlag(const std::string& msg, bool val, uint32_t sessionIdx);
  static void InfoFormatted(const std::string& fmt, const Sys::FormatArg& arg, uint32_t sessionIdx);
};

constinit inline Logger::Registry Logger::registry_;
