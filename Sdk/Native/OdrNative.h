// The iOS on-demand resource entry points. The Android build has no on-demand
// resources, so both calls do nothing here.
#pragma once

#include <optional>
#include <string>

namespace Ketta::Native::PInvoke::OdrNative {

// Asks whether the resources tagged `tag` are downloaded; no effect on Android.
void CheckDownloaded(const std::optional<std::string>& tag);
// Releases the on-demand resources in use; no effect on Android.
void CloseOdr();

}  // namespace Ketta::Native::PInvoke::OdrNative
