#include "WexloWeb/WexloWebClient.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "Sys/Culture.h"
#include "Sys/Exception.h"
#include "Tovra/Debug.h"
#include "Tovra/JsonUtility.h"
#include "Tovra/WebRequestAwaiter.h"
#include "WexloWeb/WexloWebSdkConfig.h"

namespace Ketta::Sdk::WexloWeb {
namespace {

struct EnvelopeBase {
  int32_t code = 0;
  std::optional<std::string> msg;
  static constexpr auto JsonFields() {
    return std::tuple{TOVRA_FIELD(EnvelopeBase, code), TOVRA_FIELD(EnvelopeBase, msg)};
  }
};

struct PreOrderData {
  int64_t user_id = 0;
  std::optional<std::string> order_id;
  std::optional<std::string> pay_order_number;
  std::optional<std::string> extend;
  static constexpr auto JsonFields() {
    return std::tuple{TOVRA_FIELD(PreOrderData, user_id), TOVRA_FIELD(PreOrderData, order_id),
                      TOVRA_FIELD(PreOrderData, pay_order_number), TOVRA_FIELD(PreOrderData, extend)};
  }
};

struct EnvelopePreOrder {
  int32_t code = 0;
  std::optional<std::string> msg;
  std::shared_ptr<PreOrderData> data;
  static constexpr auto JsonFields() {
    return std::tuple{TOVRA_FIELD(EnvelopePreOrder, code), TOVRA_FIELD(EnvelopePreOrder, msg),
                      TOVRA_FIELD(EnvelopePreOrder, data)};
  }
};

WexloWebSign::Fields PreOrderFields(const WexloWebPreOrderRequest& req) {
  return {{"type", std::to_string(req.type)},
          {"user_id", std::to_string(req.user_id)},
          {"account", req.account},
          {"game_player_id", req.game_player_id},
          {"game_player_name", req.game_player_name},
          {"role_level", req.role_level},
          {"product_id", req.product_id},
          {"title", req.title},
          {"price", req.price},
          {"pay_amount", req.pay_amount},
          {"GUID", req.GUID},
          {"extend", req.extend}};
}

WexloWebSign::Fields OrderFields(const WexloWebOrderRequest& req) {
  return {{"type", std::to_string(req.type)},         {"user_id", std::to_string(req.user_id)},
          {"pay_order_number", req.pay_order_number}, {"product_id", req.product_id},
          {"game_player_id", req.game_player_id},     {"receipt", req.receipt}};
}

bool IsBareNumber(std::string_view key) { return key == "type" || key == "user_id"; }

// The positions of `keys` in the culture's text order. The key sets are fixed per
// request, so each culture's order is worked out once per set and remembered.
const std::vector<std::size_t>& CultureOrder(const std::vector<std::string_view>& keys) {
  struct Entry {
    const Sys::CultureInfo* culture;
    std::vector<std::string> keys;
    std::vector<std::size_t> order;
  };
  thread_local std::vector<Entry> known;
  const Sys::CultureInfo& culture = Sys::CultureInfo::CurrentCulture();
  for (const Entry& entry : known)
    if (entry.culture == &culture && std::equal(entry.keys.begin(), entry.keys.end(), keys.begin(), keys.end()))
      return entry.order;
  Entry entry{&culture, std::vector<std::string>(keys.begin(), keys.end()), {}};
  entry.order.resize(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) entry.order[i] = i;
  std::stable_sort(entry.order.begin(), entry.order.end(),
                   [&](std::size_t a, std::size_t b) { return culture.Compare(keys[a], keys[b]) < 0; });
  // A handful of key sets and cultures at most; forget the oldest beyond that.
  if (known.size() >= 8) known.erase(known.begin());
  known.push_back(std::move(entry));
  return known.back().order;
}

// The trace of what was signed; the key itself is never shown, not even its length.
std::string TraceLine(const WexloWebSign::Fields& fields, const std::optional<std::string>& accessKey,
                      const std::string& sign) {
  std::string line = "[LoginTrace] WexloWebSign INPUT accessKey=";
  if (accessKey && !accessKey->empty()) line += "****";
  line += " fields={";
  bool first = true;
  for (const auto& [key, value] : fields) {
    if (!first) line += ", ";
    first = false;
    line += key;
    line += "=\"";
    line += value.value_or("");
    line += '"';
  }
  line += "} sign=";
  line += sign;
  return line;
}

// The answer as `Envelope`; for a failed exchange or a body that does not read as one,
// fills `result` with the failure and answers null.
template <class Envelope, class Response, class Result>
std::shared_ptr<Envelope> ReadAnswer(const Response& response, Result& result) {
  auto fail = [&](int code, std::optional<std::string> message) {
    result.IsSuccess = false;
    result.ErrorCode = code;
    result.ErrorMessage = std::move(message);
    return nullptr;
  };
  if (!response.ok) return fail(response.errCode, response.errMsg);
  std::shared_ptr<Envelope> envelope;
  try {
    if (response.body && !response.body->empty()) envelope = Tovra::JsonUtility::FromJson<Envelope>(*response.body);
  } catch (const Sys::Exception& e) {
    return fail(-2, "parse: " + e.Message());
  } catch (const std::exception& e) {
    return fail(-2, std::string("parse: ") + e.what());
  }
  if (!envelope) return fail(-2, "parse: empty/invalid body");
  return envelope;
}

}  // namespace

WexloWebClient::WexloWebClient(std::shared_ptr<WexloWebConfig> cfg, int timeoutSec)
    : _cfg(std::move(cfg)), timeoutSec_(timeoutSec) {
  // Zero would mean no limit at all to the web request.
  if (timeoutSec < 1) throw Sys::ArgumentException("The time-out must be at least one second.", "timeoutSec");
}

std::optional<std::string> WexloWebClient::SdkUrl() const {
  Sys::ThrowIfNull(_cfg);
  return _cfg->SdkUrl();
}

Tovra::Task<std::shared_ptr<WexloWebPreOrderResult>> WexloWebClient::PreOrderAsync(
    std::shared_ptr<WexloWebPreOrderRequest> req, Sys::CancellationToken ct) {
  Sys::ThrowIfNull(req);
  auto response = co_await PostToSdkAsync("/sdk/channel/pre", PreOrderFields(*req), std::move(ct));
  co_return ParsePreOrderResult(response);
}

Tovra::Task<std::shared_ptr<WexloWebOrderResult>> WexloWebClient::OrderAsync(std::shared_ptr<WexloWebOrderRequest> req,
                                                                             Sys::CancellationToken ct) {
  Sys::ThrowIfNull(req);
  auto response = co_await PostToSdkAsync("/sdk/channel/order", OrderFields(*req), std::move(ct));
  co_return ParseOrderResult(response);
}

Tovra::Task<WexloWebClient::HttpResponse> WexloWebClient::PostToSdkAsync(std::string path, WexloWebSign::Fields fields,
                                                                         Sys::CancellationToken ct) const {
  Sys::ThrowIfNull(_cfg);
  co_return co_await PostAsync(_cfg->SdkUrl().value_or("") + path, std::move(fields), _cfg->AccessKey(), timeoutSec_,
                               std::move(ct));
}

Tovra::Task<WexloWebClient::HttpResponse> WexloWebClient::PostAsync(std::string url, WexloWebSign::Fields fields,
                                                                    std::optional<std::string> accessKey,
                                                                    int timeoutSec, Sys::CancellationToken ct) {
  const std::string sign = WexloWebSign::Compute(fields, accessKey);
  if (WexloWebSdkConfig::ServerGroup != "LIVE") Tovra::Debug::Log(TraceLine(fields, accessKey, sign));
  const std::string body = SerializeJson(fields, sign);
  for (int i = 0; i <= MaxRetries; ++i) {
    ct.ThrowIfCancellationRequested();
    // The request lives to the end of its attempt: through the wait when it is retried.
    auto request = Tovra::WebRequest::Post(url, body, "application/json");
    request.SetRequestHeader("Content-Type", "application/json");
    request.set_timeout(timeoutSec);
    bool failed = false;
    try {
      co_await Tovra::SendAsync(request, ct);
    } catch (...) {
      // Any failure of the exchange, a cancellation included, costs this attempt; a
      // cancellation then raises from the wait that follows.
      failed = true;
    }
    if (failed || request.result() != Tovra::WebRequest::Result::Success) {
      if (i == MaxRetries) {
        if (failed) co_return HttpResponse::Failure(-1, "network/timeout");
        co_return HttpResponse::Failure(-1, request.error().empty() ? "request error" : request.error());
      }
      co_await Tovra::Delay(BackoffMs[static_cast<std::size_t>(i)], ct);
      continue;
    }
    co_return HttpResponse::Ok(request.text());
  }
  co_return HttpResponse::Failure(-1, "network/timeout");  // not reached: the last attempt answers
}

std::string WexloWebClient::SerializeJson(const WexloWebSign::Fields& fields, const std::string& sign) {
  std::vector<std::string_view> keys;
  std::vector<const std::optional<std::string>*> values;
  keys.reserve(fields.size() + 1);
  values.reserve(fields.size() + 1);
  for (const auto& [key, value] : fields) {
    if (key == "sign") continue;  // the signature replaces a field of that name
    keys.push_back(key);
    values.push_back(&value);
  }
  const std::optional<std::string> signValue = sign;
  keys.push_back("sign");
  values.push_back(&signValue);
  std::string json = "{";
  json.reserve(256);
  bool first = true;
  for (std::size_t index : CultureOrder(keys)) {
    if (!first) json += ',';
    first = false;
    json += '"';
    json += keys[index];
    json += "\":";
    if (IsBareNumber(keys[index])) {
      json += values[index]->value_or("");
    } else {
      json += '"';
      json += EscapeJsonString(*values[index]);
      json += '"';
    }
  }
  json += '}';
  return json;
}

std::string WexloWebClient::EscapeJsonString(const std::optional<std::string>& value) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  if (!value) return out;
  out.reserve(value->size() + 8);
  for (char c : *value) {
    auto u = static_cast<unsigned char>(c);
    switch (c) {
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      default:
        if (u < 0x20) {
          out += "\\u00";
          out += kHex[u >> 4];
          out += kHex[u & 0xF];
        } else {
          out += c;
        }
    }
  }
  return out;
}

std::shared_ptr<WexloWebPreOrderResult> WexloWebClient::ParsePreOrderResult(const HttpResponse& response) {
  auto result = std::make_shared<WexloWebPreOrderResult>();
  auto envelope = ReadAnswer<EnvelopePreOrder>(response, *result);
  if (!envelope) return result;
  if (envelope->code == 200 && envelope->data) {
    result->IsSuccess = true;
    result->user_id = envelope->data->user_id;
    result->order_id = envelope->data->order_id;
    result->pay_order_number = envelope->data->pay_order_number;
    result->extend = envelope->data->extend;
    return result;
  }
  result->ErrorCode = envelope->code;
  result->ErrorMessage = envelope->msg ? envelope->msg : std::optional<std::string>("no data");
  return result;
}

std::shared_ptr<WexloWebOrderResult> WexloWebClient::ParseOrderResult(const HttpResponse& response) {
  auto result = std::make_shared<WexloWebOrderResult>();
  auto envelope = ReadAnswer<EnvelopeBase>(response, *result);
  if (!envelope) return result;
  if (envelope->code == 200) {
    result->IsSuccess = true;
    return result;
  }
  result->ErrorCode = envelope->code;
  result->ErrorMessage = envelope->msg;
  return result;
}

}  // namespace Ketta::Sdk::WexloWeb
