// The boot progress view: bar, percentage, status line and version line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Tovra/Behaviour.h"

class HotUpdateProgressUI : public Tovra::Behaviour {
 public:
  // Shows progress; the two byte counts are ignored.
  void Report(float ratio, std::int64_t downloaded, std::int64_t total, const std::optional<std::string>& status);
  // Writes the message into the status label; bar and percentage stay.
  void SetError(const std::string& msg);
  // "Current <current>   |   Latest <latest>" into the version label.
  void SetVersions(const std::string& current, const std::string& latest);
};
