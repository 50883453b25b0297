// Named line logs: lines collected between a start and an end, printed as one
// table through Logger.
//
//   StepLog::toggle("load");                       // logging for "load" is on
//   StepLog::start("load");                        // lines: "Start"
//   StepLog::log("load", "read {0}", {Sys::Object(std::string("a.txt"))});
//   StepLog::end("load", true);                    // "<<load>>\nStart\nread a.txt\n" at level 0
//
// A name is off (no entry), on and idle (an empty list: after toggle on or after
// end) or recording (after start). A name given as absent raises
// ArgumentNullException (parameter "key"), as the table's lookup does.
// Everything here belongs to the main thread and is unguarded.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ContainerExtention.h"
#include "Sys/Object.h"

class StepLog {
 public:
  using Lines = std::shared_ptr<std::vector<std::string>>;

  StepLog() = default;

  // One entry per name whose logging is on: the lines since its last start.
  static BraskCoreLib::Dictionary<std::string, Lines>& logTable();

  // Switches logging for `name` off (dropping its lines) when on, else on with no
  // lines. Answers true when logging for the name is now on.
  static bool toggle(const std::optional<std::string>& name);
  // For a name that is on: its lines become the one line "Start". Else nothing.
  static void start(const std::optional<std::string>& name);
  // For a recording name: keeps `fmt` composite-formatted with `args` in the current
  // culture (a malformed `fmt` raises FormatException). For a name that is off or
  // idle, nothing: the text is not even formatted.
  static void log(const std::optional<std::string>& name, const std::string& fmt, const std::vector<Sys::Object>& args);
  // For a name that is on: writes makeTableString through Logger::Log (level 0,
  // index 0) when `logToLogger`, then drops its lines; the name stays on. Else nothing.
  static void end(const std::optional<std::string>& name, bool logToLogger);
  // "<<" + name + ">>", then every line of `list`, each line ending with "\n".
  // A null `list` raises NullReferenceException.
  static std::string makeTableString(const std::string& name, const Lines& list);
};
