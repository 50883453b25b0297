// The fields of a pre-order, under the service's wire names. The client gives the values
// no meaning: `price` and `pay_amount` are texts the caller formats; a null text is sent
// as an empty one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Ketta::Sdk::WexloWeb {

struct WexloWebPreOrderRequest final {
  int32_t type = 0;
  int64_t user_id = 0;
  std::optional<std::string> account;
  std::optional<std::string> game_player_id;
  std::optional<std::string> game_player_name;
  std::optional<std::string> role_level;
  std::optional<std::string> product_id;
  std::optional<std::string> title;
  std::optional<std::string> price;
  std::optional<std::string> pay_amount;
  std::optional<std::string> GUID;
  std::optional<std::string> extend;
};

}  // namespace Ketta::Sdk::WexloWeb
