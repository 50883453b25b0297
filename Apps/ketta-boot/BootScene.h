// The boot scene that ketta-boot builds, and what the screen adds to the report.
#pragma once

#include <nlohmann/json.hpp>

#include "BootOptions.h"
#include "HotUpdateBootstrap.h"
#include "Tovra/Object.h"

// Builds the boot scene: the bootstrap object, and the screen's objects the options ask for.
// Answers the bootstrap component. Raises std::runtime_error for a bad scene option.
Tovra::Ref<HotUpdateBootstrap> BuildBootScene(const BootOptions& options);

// Called after every frame (screenshots, the terminal status line).
void AfterFrame(int frame);

// Adds the screen's state to the report (status text, widget values, splash).
void ReportScreen(nlohmann::ordered_json& report);

// True while something on screen still plays (the splash), so the host keeps running frames.
bool ScreenBusy();
