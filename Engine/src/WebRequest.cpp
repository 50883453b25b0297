#include "Tovra/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <thread>

#include "Sys/Exception.h"

namespace Tovra {
namespace detail {

struct Transfer {
  std::string url;
  std::string method = "GET";
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  int timeout = 0;

  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  bool started = false;
  bool done = false;
  WebRequest::Result result = WebRequest::Result::InProgress;
  std::string error;
  long code = 0;
  std::vector<std::uint8_t> data;
  WebRequest::BodyReceiver receiver;
  std::optional<std::uint64_t> maxBodySize;
  std::uint64_t limit = 0;  // in force once started; 0: none
  std::uint64_t received = 0;
  bool tooLarge = false;
  bool pausable = false;  // a network transfer, which libcurl can hold between polls
  bool paused = false;
  std::shared_ptr<WebRequestAsyncOperation> operation;

  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    if (headerList) curl_slist_free_all(headerList);
  }
};

}  // namespace detail

namespace {

using detail::Transfer;
using Clock = std::chrono::steady_clock;

// The most transfer work one poll does before the network transfers pause until the
// next poll: a sender however fast holds no frame.
constexpr auto kPollBudget = std::chrono::milliseconds(4);
// When the running poll's budget ends (main thread only, as the pump is).
Clock::time_point pollEnds;

// Nothing may be thrown through libcurl: a receiver's error or a body too large for
// memory ends the transfer as a write error instead.
size_t OnData(char* ptr, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t length = size * count;
  // The piece is handed over again when the transfer goes on.
  if (t->pausable && Clock::now() >= pollEnds) {
    t->paused = true;
    return CURL_WRITEFUNC_PAUSE;
  }
  if (t->limit > 0 && length > t->limit - t->received) {
    t->tooLarge = true;
    return 0;
  }
  t->received += length;
  try {
    if (t->receiver) return t->receiver(reinterpret_cast<const std::uint8_t*>(ptr), length) ? length : 0;
    t->data.insert(t->data.end(), ptr, ptr + length);
    return length;
  } catch (...) {
    return 0;
  }
}

const char* ReasonPhrase(long code) {
  static const std::map<long, const char*> phrases = {{400, "Bad Request"},
                                                      {401, "Unauthorized"},
                                                      {403, "Forbidden"},
                                                      {404, "Not Found"},
                                                      {405, "Method Not Allowed"},
                                                      {408, "Request Timeout"},
                                                      {409, "Conflict"},
                                                      {410, "Gone"},
                                                      {413, "Payload Too Large"},
                                                      {429, "Too Many Requests"},
                                                      {500, "Internal Server Error"},
                                                      {501, "Not Implemented"},
                                                      {502, "Bad Gateway"},
                                                      {503, "Service Unavailable"},
                                                      {504, "Gateway Timeout"}};
  auto it = phrases.find(code);
  return it == phrases.end() ? "Unknown Error" : it->second;
}

// An absolute path becomes a file:// URL with each segment escaped.
std::string ToUrl(const std::string& url) {
  if (url.find("://") != std::string::npos) return url;
  std::string out = "file://";
  std::string segment;
  auto flush = [&] {
    char* escaped = curl_easy_escape(nullptr, segment.c_str(), static_cast<int>(segment.size()));
    out += escaped ? escaped : "";
    curl_free(escaped);
    segment.clear();
  };
  for (char c : url) {
    if (c == '/') {
      flush();
      out += '/';
    } else {
      segment += c;
    }
  }
  flush();
  return out;
}

class Pump {
 public:
  static Pump& Instance() {
    static auto* pump = new Pump();
    return *pump;
  }

  void Start(const std::shared_ptr<Transfer>& t) {
    t->started = true;
    // Only an absolute path names a local file: a relative one would depend on the
    // working directory, so it fails as a malformed address does.
    if (t->url.find("://") == std::string::npos && (t->url.empty() || t->url.front() != '/'))
      return Fail(*t, "Malformed URL: " + t->url);
    t->easy = multi_ ? curl_easy_init() : nullptr;
    if (!t->easy) return Fail(*t, "Unable to create the request");
    CURL* e = t->easy;
    // The first option libcurl refuses fails the request; none is left silently unset.
    CURLcode setup = CURLE_OK;
    auto setopt = [&](CURLoption option, auto value) {
      if (setup == CURLE_OK) setup = curl_easy_setopt(e, option, value);
    };
    setopt(CURLOPT_URL, ToUrl(t->url).c_str());
    setopt(CURLOPT_PROTOCOLS_STR, "http,https,file");
    setopt(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    setopt(CURLOPT_FOLLOWLOCATION, 1L);
    setopt(CURLOPT_MAXREDIRS, 32L);
    setopt(CURLOPT_SSL_VERIFYPEER, 1L);
    setopt(CURLOPT_SSL_VERIFYHOST, 2L);
    setopt(CURLOPT_NOSIGNAL, 1L);
    // Fewer, larger pieces; a poll still ends on its budget.
    setopt(CURLOPT_BUFFERSIZE, 256L * 1024);
    setopt(CURLOPT_ERRORBUFFER, t->errorBuffer);
    setopt(CURLOPT_WRITEFUNCTION, &OnData);
    setopt(CURLOPT_WRITEDATA, t.get());
    if (t->timeout > 0) setopt(CURLOPT_TIMEOUT, static_cast<long>(t->timeout));
    t->limit = t->maxBodySize.value_or(t->receiver ? 0 : WebRequest::kDefaultMaxBodySize);
    // Refuses an announced length above the limit before any of the body is read.
    if (t->limit > 0) setopt(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->limit));
    if (t->method == "POST") {
      setopt(CURLOPT_POST, 1L);
      setopt(CURLOPT_POSTFIELDS, t->body.data());
      setopt(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
      // A posted body goes to the server named and nowhere else: network schemes only,
      // and a redirect answer ends the request as it stands.
      setopt(CURLOPT_PROTOCOLS_STR, "http,https");
      setopt(CURLOPT_FOLLOWLOCATION, 0L);
    }
    for (const auto& [name, value] : t->headers) {
      // A failed append answers null and leaves the list as it was (still the transfer's).
      curl_slist* grown = curl_slist_append(t->headerList, (name + ": " + value).c_str());
      if (!grown) {
        setup = CURLE_OUT_OF_MEMORY;
        break;
      }
      t->headerList = grown;
    }
    if (t->headerList) setopt(CURLOPT_HTTPHEADER, t->headerList);
    if (setup != CURLE_OK) return Fail(*t, std::string("Unable to set up the request: ") + curl_easy_strerror(setup));
    if (curl_multi_add_handle(multi_, e) != CURLM_OK) return Fail(*t, "Unable to start the request");
    t->pausable = t->url.rfind("http://", 0) == 0 || t->url.rfind("https://", 0) == 0;
    active_[e] = t;
  }

  void Remove(Transfer& t) {
    if (t.easy && active_.erase(t.easy)) curl_multi_remove_handle(multi_, t.easy);
  }

  void Poll() {
    if (active_.empty()) return;
    pollEnds = Clock::now() + kPollBudget;
    // Takes up the transfers the last poll paused (a receiver may end requests meanwhile).
    std::vector<std::shared_ptr<Transfer>> paused;
    for (const auto& entry : active_)
      if (entry.second->paused) paused.push_back(entry.second);
    for (const auto& t : paused) {
      t->paused = false;
      if (t->easy && active_.count(t->easy)) curl_easy_pause(t->easy, CURLPAUSE_CONT);
    }
    int running = 0;
    curl_multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      auto it = active_.find(msg->easy_handle);
      if (it == active_.end()) continue;
      auto t = it->second;
      Finish(*t, msg->data.result);
      Remove(*t);
      ++ended_;
    }
  }

  void ServeUntil(Clock::time_point deadline, bool untilOneEnds) {
    const auto endedBefore = ended_;
    for (auto now = Clock::now(); !active_.empty() && now < deadline; now = Clock::now()) {
      auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
      Wait(static_cast<int>(left));
      Poll();
      if (untilOneEnds && ended_ != endedBefore) return;
    }
  }

  void Wait(int ms) {
    // A paused transfer has its next piece at hand already.
    if (active_.empty() || std::any_of(active_.begin(), active_.end(), [](const auto& e) { return e.second->paused; }))
      return;
    curl_multi_poll(multi_, nullptr, 0, ms, nullptr);
  }

  int inFlight() const { return static_cast<int>(active_.size()); }

  static void Fail(Transfer& t, const std::string& error) {
    t.done = true;
    t.result = WebRequest::Result::ConnectionError;
    t.error = error;
  }

 private:
  Pump() {
    // Without libcurl's set-up there is no multi handle, and every request fails to be created.
    if (curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) multi_ = curl_multi_init();
  }

  static void Finish(Transfer& t, CURLcode code) {
    t.done = true;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &t.code);
    if (code == CURLE_OK) {
      if (t.code >= 400) {
        t.result = WebRequest::Result::ProtocolError;
        t.error = "HTTP/1.1 " + std::to_string(t.code) + " " + ReasonPhrase(t.code);
      } else {
        t.result = WebRequest::Result::Success;
      }
      return;
    }
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      t.result = WebRequest::Result::DataProcessingError;
      t.error = "Body larger than " + std::to_string(t.limit) + " bytes";
      std::vector<std::uint8_t>().swap(t.data);  // what arrived is no body: give its memory back
      return;
    }
    // A body that arrived broken is a data failure; everything else failed to connect or transfer.
    bool dataError = code == CURLE_PARTIAL_FILE || code == CURLE_BAD_CONTENT_ENCODING || code == CURLE_WRITE_ERROR;
    t.result = dataError ? WebRequest::Result::DataProcessingError : WebRequest::Result::ConnectionError;
    if (code == CURLE_OPERATION_TIMEDOUT) t.error = "Request timeout";
    else t.error = t.errorBuffer[0] ? std::string(t.errorBuffer) : std::string(curl_easy_strerror(code));
  }

  CURLM* multi_ = nullptr;
  std::uint64_t ended_ = 0;  // requests completed by Poll
  std::map<CURL*, std::shared_ptr<Transfer>> active_;
};

}  // namespace

WebRequestAsyncOperation::WebRequestAsyncOperation(std::shared_ptr<detail::Transfer> transfer)
    : transfer_(std::move(transfer)) {}

bool WebRequestAsyncOperation::isDone() const {
  auto t = transfer_.lock();
  return !t || t->done;
}

WebRequest::WebRequest(std::shared_ptr<detail::Transfer> transfer) : transfer_(std::move(transfer)) {}
WebRequest::WebRequest(WebRequest&&) noexcept = default;
WebRequest& WebRequest::operator=(WebRequest&& other) noexcept {
  if (this != &other) {
    if (transfer_) Abort();
    transfer_ = std::move(other.transfer_);
  }
  return *this;
}
WebRequest::~WebRequest() {
  if (transfer_) Abort();
}

WebRequest WebRequest::Get(const std::string& url) {
  auto t = std::make_shared<Transfer>();
  t->url = url;
  return WebRequest(std::move(t));
}

WebRequest WebRequest::Post(const std::string& url, std::string body, const std::string& contentType) {
  auto t = std::make_shared<Transfer>();
  t->url = url;
  t->method = "POST";
  t->body = std::move(body);
  t->headers.emplace_back("Content-Type", contentType);
  return WebRequest(std::move(t));
}

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
  if (transfer_->started)
    throw Sys::InvalidOperationException("Request headers cannot be set once the request has been sent.");
  for (auto& header : transfer_->headers)
    if (header.first == name) {
      header.second = value;
      return;
    }
  transfer_->headers.emplace_back(name, value);
}

void WebRequest::set_timeout(int seconds) { transfer_->timeout = seconds < 0 ? 0 : seconds; }

void WebRequest::SetBodyReceiver(BodyReceiver receiver) {
  if (transfer_->started)
    throw Sys::InvalidOperationException("The body receiver cannot be set once the request has been sent.");
  transfer_->receiver = std::move(receiver);
}

void WebRequest::SetMaxBodySize(std::uint64_t bytes) {
  if (transfer_->started)
    throw Sys::InvalidOperationException("The body size limit cannot be set once the request has been sent.");
  transfer_->maxBodySize = bytes;
}

std::int64_t WebRequest::announcedLength() const {
  curl_off_t length = -1;
  if (!transfer_->easy || curl_easy_getinfo(transfer_->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK)
    return -1;
  return length;
}

std::shared_ptr<WebRequestAsyncOperation> WebRequest::SendWebRequest() {
  if (!transfer_->operation) {
    transfer_->operation = std::make_shared<WebRequestAsyncOperation>(transfer_);
    Pump::Instance().Start(transfer_);
  }
  return transfer_->operation;
}

void WebRequest::Abort() {
  if (transfer_->done) return;
  Pump::Instance().Remove(*transfer_);
  Pump::Fail(*transfer_, "Request aborted");
}

const std::string& WebRequest::url() const { return transfer_->url; }
bool WebRequest::isDone() const { return transfer_->done; }
WebRequest::Result WebRequest::result() const { return transfer_->result; }
const std::string& WebRequest::error() const { return transfer_->error; }
long WebRequest::responseCode() const { return transfer_->code; }
const std::vector<std::uint8_t>& WebRequest::data() const { return transfer_->data; }
std::vector<std::uint8_t> WebRequest::TakeData() { return std::move(transfer_->data); }
std::string WebRequest::text() const { return std::string(transfer_->data.begin(), transfer_->data.end()); }

void WebRequestPump::Poll() { Pump::Instance().Poll(); }
void WebRequestPump::ServeUntil(std::chrono::steady_clock::time_point deadline, bool untilOneEnds) {
  Pump::Instance().ServeUntil(deadline, untilOneEnds);
}
void WebRequestPump::Wait(int milliseconds) { Pump::Instance().Wait(milliseconds); }
int WebRequestPump::inFlight() { return Pump::Instance().inFlight(); }

}  // namespace Tovra
