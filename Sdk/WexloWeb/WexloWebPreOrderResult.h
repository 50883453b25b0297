// The outcome of a pre-order: the service's order numbers when IsSuccess, else an error
// code (-1 transport, -2 unreadable answer, -3 no client, otherwise the service's code)
// with its message. Fields a case does not set keep 0, false or null.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Ketta::Sdk::WexloWeb {

struct WexloWebPreOrderResult final {
  int64_t user_id = 0;
  std::optional<std::string> order_id;
  std::optional<std::string> pay_order_number;
  std::optional<std::string> extend;
  bool IsSuccess = false;
  int32_t ErrorCode = 0;
  std::optional<std::string> ErrorMessage;
};

}  // namespace Ketta::Sdk::WexloWeb
