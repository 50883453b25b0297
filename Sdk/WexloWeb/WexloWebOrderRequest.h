// The fields of an order (after the payment), under the service's wire names; a null
// text is sent as an empty one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Ketta::Sdk::WexloWeb {

struct WexloWebOrderRequest final {
  int32_t type = 0;
  int64_t user_id = 0;
  std::optional<std::string> pay_order_number;
  std::optional<std::string> product_id;
  std::optional<std::string> game_player_id;
  std::optional<std::string> receipt;
};

}  // namespace Ketta::Sdk::WexloWeb
