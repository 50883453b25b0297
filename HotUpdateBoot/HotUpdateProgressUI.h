// The boot progress view: bar, percentage, status line and version line. The boot
// finds it in the scene and drives it; it keeps no state beyond its four widgets, any
// of which may be left unset (or be destroyed later): writes to it are skipped.
//
//   ui->Bind(bar, percent, status, version);   // whoever builds the scene
//   ui->Report(0.375f, 0, 0, "Loading code");  // bar at 0.375, "38%", "Loading code"
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Tovra/Behaviour.h"
#include "Tovra/UI/Slider.h"
#include "Tovra/UI/Text.h"

class HotUpdateProgressUI : public Tovra::Behaviour {
 public:
  // The scene's widgets (what the editor stores in the serialized fields).
  void Bind(Tovra::Ref<Tovra::UI::Slider> fillBar, Tovra::Ref<Tovra::UI::Text> percentText,
            Tovra::Ref<Tovra::UI::Text> statusText, Tovra::Ref<Tovra::UI::Text> versionText);

  // Shows progress: the ratio clamped to 0..1 on the bar and as a whole percentage
  // (halves to even) with "%", and `status` (empty when none) in the status label.
  // The two byte counts are ignored.
  void Report(float ratio, std::int64_t downloaded, std::int64_t total, const std::optional<std::string>& status);
  // Writes the message into the status label; bar and percentage stay.
  void SetError(const std::string& msg);
  // "Current <current>   |   Latest <latest>" into the version label.
  void SetVersions(const std::string& current, const std::string& latest);

 private:
  Tovra::Ref<Tovra::UI::Slider> fillBar;
  Tovra::Ref<Tovra::UI::Text> percentText;
  Tovra::Ref<Tovra::UI::Text> statusText;
  Tovra::Ref<Tovra::UI::Text> versionText;
};
