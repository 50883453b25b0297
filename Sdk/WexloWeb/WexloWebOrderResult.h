// The outcome of an order: IsSuccess, or an error code (-1 transport, -2 unreadable
// answer, -3 no client, otherwise the service's code) with its message, which may be null.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Ketta::Sdk::WexloWeb {

struct WexloWebOrderResult final {
  bool IsSuccess = false;
  int32_t ErrorCode = 0;
  std::optional<std::string> ErrorMessage;
};

}  // namespace Ketta::Sdk::WexloWeb
