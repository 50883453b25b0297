// The web shop client as the call wrappers see it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Sys/Cancellation.h"
#include "Tovra/Task.h"
#include "WexloWeb/WexloWebOrderRequest.h"
#include "WexloWeb/WexloWebOrderResult.h"
#include "WexloWeb/WexloWebPreOrderRequest.h"
#include "WexloWeb/WexloWebPreOrderResult.h"

namespace Ketta::Sdk::WexloWeb {

class IWexloWebClient {
 public:
  virtual ~IWexloWebClient() = default;
  virtual std::optional<std::string> SdkUrl() const = 0;
  virtual Tovra::Task<std::shared_ptr<WexloWebPreOrderResult>> PreOrderAsync(
      std::shared_ptr<WexloWebPreOrderRequest> req, Sys::CancellationToken ct) = 0;
  virtual Tovra::Task<std::shared_ptr<WexloWebOrderResult>> OrderAsync(std::shared_ptr<WexloWebOrderRequest> req,
                                                                       Sys::CancellationToken ct) = 0;
};

}  // namespace Ketta::Sdk::WexloWeb
