// Web requests: HTTP(S) GET and POST, and reads of local files by path or file:// URL
// (the packaged data folder). All requests run on one libcurl multi handle that the
// frame loop polls each frame; a routine waits for one by yielding its operation:
//
//   auto request = Tovra::WebRequest::Get(url);
//   co_yield request.SendWebRequest();
//   if (request.result() == Tovra::WebRequest::Result::Success) use(request.data());
//
// Destroying a request (or the routine that holds it) aborts it and releases it.
// TLS peer and host verification are always on; redirects never lead to file://.
// The multi handle is process-wide and unguarded: requests belong to the main thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Tovra/Routine.h"

namespace Tovra {

namespace detail {
struct Transfer;
}

class WebRequestAsyncOperation : public AsyncOperation {
 public:
  explicit WebRequestAsyncOperation(std::shared_ptr<detail::Transfer> transfer);
  bool isDone() const override;

 private:
  // Weak: the request owns its operation, and a released request counts as done.
  std::weak_ptr<detail::Transfer> transfer_;
};

class WebRequest {
 public:
  enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

  // A URL with a scheme (http, https, file), or an absolute file path; anything else
  // ends as a connection error "Malformed URL: ...".
  static WebRequest Get(const std::string& url);
  static WebRequest Post(const std::string& url, std::string body, const std::string& contentType);

  WebRequest(WebRequest&&) noexcept;
  WebRequest& operator=(WebRequest&&) noexcept;
  ~WebRequest();

  void SetRequestHeader(const std::string& name, const std::string& value);
  // Whole-request limit in seconds; 0 (the default) waits for ever.
  void set_timeout(int seconds);

  // Receives one piece of the body, in arrival order; answering false stops the request,
  // which then ends as a data-processing error.
  using BodyReceiver = std::function<bool(const std::uint8_t* data, std::size_t size)>;
  // Hands the body to `receiver` as it arrives instead of keeping it: data() stays empty,
  // so a large body needs no memory of its size. Set it before SendWebRequest.
  void SetBodyReceiver(BodyReceiver receiver);
  // The most body bytes the request takes, held in data() or handed to a body receiver.
  // A longer body ends the request as a data-processing error "Body larger than N bytes";
  // an announced length above the limit ends it so before the body is read. 0: no limit.
  // Unless set, a held body has the limit kDefaultMaxBodySize and a received one none.
  // Set it before SendWebRequest.
  static constexpr std::uint64_t kDefaultMaxBodySize = std::uint64_t{4} << 20;
  void SetMaxBodySize(std::uint64_t bytes);
  // The body length the server announced, or -1 while unknown (before the first piece,
  // or when the server announced none).
  std::int64_t announcedLength() const;

  // Starts the request; a second call answers the same operation.
  std::shared_ptr<WebRequestAsyncOperation> SendWebRequest();
  // Ends the request at once as a connection error "Request aborted".
  void Abort();

  const std::string& url() const;
  bool isDone() const;
  Result result() const;
  // Empty on success; for HTTP errors "HTTP/1.1 404 Not Found"; otherwise the transport's message.
  const std::string& error() const;
  long responseCode() const;
  const std::vector<std::uint8_t>& data() const;
  // Moves the body out (data() is empty afterwards).
  std::vector<std::uint8_t> TakeData();
  std::string text() const;

 private:
  explicit WebRequest(std::shared_ptr<detail::Transfer> transfer);
  std::shared_ptr<detail::Transfer> transfer_;
};

// Frame-loop side of the web requests.
class WebRequestPump {
 public:
  // Moves every request forward without blocking and completes the finished ones. Its
  // transfer work ends after a few milliseconds: a network transfer that is still
  // receiving then pauses, and the next poll takes it up where it stopped.
  static void Poll();
  // Serves the requests in flight until `deadline`, or until one of them has ended when
  // `untilOneEnds`: blocks in the network wait between polls, and returns at once when
  // nothing is in flight.
  static void ServeUntil(std::chrono::steady_clock::time_point deadline, bool untilOneEnds);
  // Waits up to `milliseconds` for network activity; returns at once when nothing is in flight.
  static void Wait(int milliseconds);
  static int inFlight();
};

}  // namespace Tovra
