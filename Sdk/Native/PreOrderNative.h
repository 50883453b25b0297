// The iOS pre-order receipt entry point. On iOS the receipt is sent back to the
// named object's method; on Android the call has no effect and nothing is ever
// sent back.
#pragma once

#include <optional>
#include <string>

namespace Ketta::Native::PInvoke::PreOrderNative {

void GetPreOrderReceipt(const std::optional<std::string>& objName, const std::optional<std::string>& methodName);

}  // namespace Ketta::Native::PInvoke::PreOrderNative
