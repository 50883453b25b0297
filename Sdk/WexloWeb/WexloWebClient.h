// The web shop client: a pre-order, then (after the game code took the payment) an
// order, each one signed JSON POST with a time-out, at most three attempts and a growing
// wait between them, turned into a result record.
//
//   auto client = std::make_shared<WexloWebClient>(cfg);
//   auto result = co_await client->PreOrderAsync(request, ct);
//   if (result->IsSuccess) use(result->pay_order_number);
//
// A call reads everything it needs from the client when it starts, so the client may be
// dropped while calls are under way; calls share nothing. Main thread only.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "WexloWeb/IWexloWebClient.h"
#include "WexloWeb/WexloWebConfig.h"
#include "WexloWeb/WexloWebSign.h"

namespace Ketta::Sdk::WexloWeb {

class WexloWebClient final : public IWexloWebClient {
 public:
  // Per-attempt time-out of both calls, from sending to the complete answer.
  static constexpr int TimeoutPreOrderSec = 15;
  // Retries after the first attempt.
  static constexpr int MaxRetries = 2;
  // Game-time waits after the first and the second failed attempt.
  static constexpr std::array<int, 2> BackoffMs = {200, 800};

  // Keeps `cfg` (not tested here: a call with null settings raises). `timeoutSec` is
  // the per-attempt time-out; tests shorten it. Raises Sys::ArgumentException
  // ("timeoutSec") for a time-out below one second.
  explicit WexloWebClient(std::shared_ptr<WexloWebConfig> cfg, int timeoutSec = TimeoutPreOrderSec);

  std::optional<std::string> SdkUrl() const override;

  // Posts the pre-order to SdkUrl + "/sdk/channel/pre". Answers the result record; raises
  // Sys::NullReferenceException for a null request or settings (before any request) and
  // Sys::OperationCanceledException when `ct` is cancelled before an attempt, during a
  // wait between attempts, or while the first or second attempt is in flight. A
  // cancellation of the third attempt in flight answers -1 "network/timeout".
  Tovra::Task<std::shared_ptr<WexloWebPreOrderResult>> PreOrderAsync(std::shared_ptr<WexloWebPreOrderRequest> req,
                                                                     Sys::CancellationToken ct) override;
  // Posts the order to SdkUrl + "/sdk/channel/order"; raises as PreOrderAsync does.
  Tovra::Task<std::shared_ptr<WexloWebOrderResult>> OrderAsync(std::shared_ptr<WexloWebOrderRequest> req,
                                                               Sys::CancellationToken ct) override;

  // The request body: one JSON object of `fields` plus "sign", without white space, the
  // members in the current culture's text order; "type" and "user_id" bare, every other
  // value a JSON string (EscapeJsonString).
  static std::string SerializeJson(const WexloWebSign::Fields& fields, const std::string& sign);
  // Tab, line feed and carriage return as "\t", "\n", "\r"; the double quote and the
  // backslash after a backslash; other characters below U+0020 as "\u" and four
  // lower-case hex digits; everything else unchanged. Null or empty gives "".
  static std::string EscapeJsonString(const std::optional<std::string>& value);

 private:
  struct HttpResponse {
    bool ok = false;
    std::optional<std::string> body;
    int errCode = 0;
    std::optional<std::string> errMsg;
    static HttpResponse Ok(std::string body) { return {true, std::move(body), 0, std::nullopt}; }
    static HttpResponse Failure(int code, std::string msg) { return {false, std::nullopt, code, std::move(msg)}; }
  };

  // Posts `fields` to SdkUrl + `path` with the settings' access key and this client's
  // time-out; raises Sys::NullReferenceException for null settings, before any request.
  Tovra::Task<HttpResponse> PostToSdkAsync(std::string path, WexloWebSign::Fields fields,
                                           Sys::CancellationToken ct) const;
  static Tovra::Task<HttpResponse> PostAsync(std::string url, WexloWebSign::Fields fields,
                                             std::optional<std::string> accessKey, int timeoutSec,
                                             Sys::CancellationToken ct);
  static std::shared_ptr<WexloWebPreOrderResult> ParsePreOrderResult(const HttpResponse& response);
  static std::shared_ptr<WexloWebOrderResult> ParseOrderResult(const HttpResponse& response);

  const std::shared_ptr<WexloWebConfig> _cfg;
  const int timeoutSec_;
};

}  // namespace Ketta::Sdk::WexloWeb
