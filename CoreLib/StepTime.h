// Named step timers: the local wall-clock time of each step, printed as the
// milliseconds between steps through Logger.
//
//   StepTime::start("boot");
//   StepTime::check("boot", "config");
//   StepTime::check("boot", "modules");
//   StepTime::end("boot", true);   // "[boot]\nconfig : 120\n<time of modules> : 700\n"
//
// Times come from Sys::DateTime::Now(), so a ManualClock makes them exact. A name
// given as absent raises ArgumentNullException (parameter "key"), as the table's
// lookup does. Everything here belongs to the main thread and is unguarded.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ContainerExtention.h"
#include "Sys/DateTime.h"

class StepTime {
 public:
  // One recorded step.
  struct Data {
    Data(std::optional<std::string> s, Sys::DateTime t) : step(std::move(s)), startTime(t) {}
    std::optional<std::string> step;  // absent: the step gets no row of its own
    Sys::DateTime startTime;          // local time when the step was recorded
  };
  using Steps = std::shared_ptr<std::vector<Data>>;

  StepTime() = default;

  // One entry per running timer.
  static BraskCoreLib::Dictionary<std::string, Steps>& steptimeTable();

  // Starts a timer with no steps; a running timer keeps its steps. Records no time.
  static void start(const std::optional<std::string>& name);
  // Records `step` at the local time now when `name` runs; else nothing.
  static void check(const std::optional<std::string>& name, const std::optional<std::string>& step);
  // Stops the timer and answers its steps, writing makeTableString (ended now)
  // through Logger::Log (level 0, index 0) when `logToLogger`. Null and nothing
  // written for a name without a timer.
  static Steps end(const std::optional<std::string>& name, bool logToLogger);
  // "[" + name + "]", then for each step followed by another "step : ms" with the
  // whole milliseconds to the next step, then for a named last step its time in
  // the current culture's general form + " : " + the milliseconds to `endTime`.
  // Every line ends with "\n"; milliseconds truncate toward zero (negative when the
  // clock went back). A null `temp` raises NullReferenceException.
  static std::string makeTableString(const std::string& name, const Steps& temp, Sys::DateTime endTime);
};
