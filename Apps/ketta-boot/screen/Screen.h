// What ketta-boot shows of the boot scene: the screen objects built from a scene
// description (--scene FILE), screenshots of chosen frames (--screenshot FRAME:FILE),
// the terminal status line, and the screen's part of the report.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace screen {

// Reads the screen options ("--scene", "--screenshot" with their values, in command-line
// order) and builds the scene's screen objects. Raises std::runtime_error for a bad
// option or scene file.
void Setup(const std::vector<std::pair<std::string, std::string>>& options);
// After each frame: screenshots due at `frame`, the status line.
void AfterFrame(int frame);
// True while a screenshot of a later frame is still to be taken.
bool Busy();
// Adds "status" (the status label, or null), "progress" (the four widgets' last values,
// or null without a progress view) and "splash" ({"Done": ...}, or null without one).
void Report(nlohmann::ordered_json& report);

}  // namespace screen
