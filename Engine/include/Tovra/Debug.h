// The engine log: information, warning and error lines, written to a sink that
// the host (or a test) can swap. The sink is process-wide and unguarded: log and
// swap it on the main thread only.
//
//   Tovra::Debug::LogWarning("[Updater] manifest empty");
//   auto previous = Tovra::Debug::SetSink([](Tovra::LogType t, const std::string& s) { ... });
#pragma once

#include <functional>
#include <string>

namespace Tovra {

enum class LogType { Log, Warning, Error };

class Debug {
 public:
  using Sink = std::function<void(LogType, const std::string&)>;

  static void Log(const std::string& message);
  static void LogWarning(const std::string& message);
  static void LogError(const std::string& message);
  static void Write(LogType type, const std::string& message);
  // Inside a catch block: logs the error being handled at error level with its full
  // text (kind, message and call stack; a foreign error as the general kind). The
  // engine logs each error it contains this way: one escaping a routine or a
  // component's callback.
  static void LogException();

  // Replaces the sink and answers the previous one. The default sink writes to
  // standard error; an empty sink drops every line.
  static Sink SetSink(Sink sink);
};

}  // namespace Tovra
