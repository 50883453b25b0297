// One line on a terminal that shows the boot screen while it runs: the bar, the
// percentage, the status text, what the splash shows and the version line.
//
//   [##########----------]  50% | Loading code | splash: logo.png 100% | Current v1.0.0 120(120-1)   |   Latest r2
//
// Drawn on standard error only when it is a terminal; log lines written meanwhile
// (through Wrap) clear it first and redraw it after.
#pragma once

#include <string>

#include "SceneDescription.h"
#include "Tovra/Debug.h"

namespace screen {

class StatusLine {
 public:
  // The line for what `scene` shows now, at most `columns` characters (0: no limit).
  static std::string Compose(const BuiltScene& scene, int columns);

  // True when standard error is a terminal.
  static bool Enabled();
  // Redraws the line when it changed.
  static void Draw(const BuiltScene& scene);
  // A sink that clears the line, writes through `sink`, and redraws it.
  static Tovra::Debug::Sink Wrap(Tovra::Debug::Sink sink);
  // Leaves the last line standing and moves to the next one.
  static void Finish();
};

}  // namespace screen
