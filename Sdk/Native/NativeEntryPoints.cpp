// The Android bodies of the iOS entry points: empty by design.
#include "Native/OdrNative.h"
#include "Native/PreOrderNative.h"

namespace Ketta::Native::PInvoke {

void OdrNative::CheckDownloaded(const std::optional<std::string>&) {}
void OdrNative::CloseOdr() {}
void PreOrderNative::GetPreOrderReceipt(const std::optional<std::string>&, const std::optional<std::string>&) {}

}  // namespace Ketta::Native::PInvoke
