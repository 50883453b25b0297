#include "Tovra/Debug.h"

#include <cstdio>

#include "Sys/Exception.h"

namespace Tovra {
namespace {

Debug::Sink& CurrentSink() {
  static auto* sink = new Debug::Sink([](LogType type, const std::string& message) {
    const char* prefix = type == LogType::Log ? "I " : type == LogType::Warning ? "W " : "E ";
    // A line stderr cannot take is lost; logging never stops the caller.
    (void)std::fprintf(stderr, "%s%s\n", prefix, message.c_str());
  });
  return *sink;
}

}  // namespace

void Debug::Log(const std::string& message) { Write(LogType::Log, message); }
void Debug::LogWarning(const std::string& message) { Write(LogType::Warning, message); }
void Debug::LogError(const std::string& message) { Write(LogType::Error, message); }

void Debug::Write(LogType type, const std::string& message) {
  if (auto& sink = CurrentSink()) sink(type, message);
}

void Debug::LogException() { LogError(Sys::CurrentException()->ToString()); }

Debug::Sink Debug::SetSink(Sink sink) {
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

}  // namespace Tovra
