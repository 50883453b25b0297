// The progress callback that the boot hands to the game code: ratio, downloaded
// bytes, total bytes, status text. The boot's own instance forwards to the
// progress view while it is alive.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

using HotUpdateProgress = std::function<void(float ratio, std::int64_t downloadedBytes, std::int64_t totalBytes,
                                             std::optional<std::string> status)>;
