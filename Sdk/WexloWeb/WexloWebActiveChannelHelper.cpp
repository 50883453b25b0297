#include "WexloWeb/WexloWebActiveChannelHelper.h"

#include "Sys/Exception.h"
#include "Sys/Format.h"
#include "Tovra/Debug.h"

namespace Ketta::Sdk::WexloWeb::WexloWebActiveChannelHelper {
namespace {

constexpr const char* kNoClient = "no wexlo client";

// The answer without a client: logged, code -3.
template <class Result>
std::shared_ptr<Result> NoClient(const std::optional<std::string>& tag) {
  Tovra::Debug::LogError("[" + tag.value_or("") + "] " + kNoClient);
  auto result = std::make_shared<Result>();
  result->ErrorCode = -3;
  result->ErrorMessage = kNoClient;
  return result;
}

void LogFailure(const char* call, const std::optional<std::string>& tag, int32_t code,
                const std::optional<std::string>& message) {
  Tovra::Debug::LogError(
      Sys::Format("[{0}] wexlo {1} fail: code={2} msg={3}", tag.value_or(""), call, code, message.value_or("")));
}

}  // namespace

Tovra::Task<std::shared_ptr<WexloWebPreOrderResult>> PreOrderAsync(std::shared_ptr<IWexloWebClient> client,
                                                                   std::shared_ptr<WexloWebPreOrderRequest> req,
                                                                   std::optional<std::string> tag) {
  if (!client) co_return NoClient<WexloWebPreOrderResult>(tag);
  auto result = co_await client->PreOrderAsync(std::move(req), Sys::CancellationToken::None());
  Sys::ThrowIfNull(result);
  if (!result->IsSuccess) LogFailure("PreOrder", tag, result->ErrorCode, result->ErrorMessage);
  co_return result;
}

Tovra::Task<std::shared_ptr<WexloWebOrderResult>> OrderAsync(std::shared_ptr<IWexloWebClient> client,
                                                             std::shared_ptr<WexloWebOrderRequest> req,
                                                             std::optional<std::string> tag) {
  if (!client) co_return NoClient<WexloWebOrderResult>(tag);
  auto result = co_await client->OrderAsync(req, Sys::CancellationToken::None());
  Sys::ThrowIfNull(result);
  if (result->IsSuccess)
    Tovra::Debug::Log("[" + tag.value_or("") + "] wexlo OrderAsync OK: pay_order_number=" +
                      (req ? req->pay_order_number.value_or("") : std::string()));
  else LogFailure("OrderAsync", tag, result->ErrorCode, result->ErrorMessage);
  co_return result;
}

}  // namespace Ketta::Sdk::WexloWeb::WexloWebActiveChannelHelper
