// Awaitable wrappers the game code uses in place of calling the web shop client: they
// tolerate a missing client (-3 "no wexlo client"), call the client without
// cancellation, and log each failure and each accepted order under the caller's tag.
//
//   auto result = co_await WexloWebActiveChannelHelper::OrderAsync(client, order, "Shop");
//
// They answer the client's result unchanged and catch nothing: an error the client
// raises (a null request) reaches the caller, and no line is written for it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Tovra/Task.h"
#include "WexloWeb/IWexloWebClient.h"

namespace Ketta::Sdk::WexloWeb {

// A static class.
namespace WexloWebActiveChannelHelper {

// Error line "[tag] wexlo PreOrder fail: code=.. msg=.." when the pre-order fails.
Tovra::Task<std::shared_ptr<WexloWebPreOrderResult>> PreOrderAsync(std::shared_ptr<IWexloWebClient> client,
                                                                   std::shared_ptr<WexloWebPreOrderRequest> req,
                                                                   std::optional<std::string> tag);
// Information line "[tag] wexlo OrderAsync OK: pay_order_number=.." on success, error
// line "[tag] wexlo OrderAsync fail: code=.. msg=.." otherwise.
Tovra::Task<std::shared_ptr<WexloWebOrderResult>> OrderAsync(std::shared_ptr<IWexloWebClient> client,
                                                             std::shared_ptr<WexloWebOrderRequest> req,
                                                             std::optional<std::string> tag);

}  // namespace WexloWebActiveChannelHelper

}  // namespace Ketta::Sdk::WexloWeb
