// Awaiting a web request from a task, with a cancellation token:
//
//   auto request = Tovra::WebRequest::Post(url, body, "application/json");
//   request.set_timeout(15);
//   co_await Tovra::SendAsync(request, ct);   // raises unless the request succeeded
//   use(request.text());
//
// The update step looks at the token and the request once per frame: a cancelled token
// aborts the request and the await raises Sys::OperationCanceledException; a request that
// ends in a connection failure (time-outs included), an HTTP error status or a broken body
// raises WebRequestException. The request must outlive the await.
#pragma once

#include <string>

#include "Sys/Cancellation.h"
#include "Sys/Exception.h"
#include "Tovra/Task.h"
#include "Tovra/WebRequest.h"

namespace Tovra {

// A web request that did not succeed: the message is the request's error text.
class WebRequestException : public Sys::Exception {
 public:
  WebRequestException(WebRequest::Result result, long responseCode, std::string error);
  const char* KindName() const override { return "Tovra.WebRequestException"; }
  std::shared_ptr<const Sys::Exception> Clone() const override { return std::make_shared<WebRequestException>(*this); }
  WebRequest::Result result() const { return result_; }
  // The HTTP status, 0 when none arrived.
  long responseCode() const { return responseCode_; }

 private:
  WebRequest::Result result_;
  long responseCode_;
};

class WebRequestAwaiter final : public FrameWait {
 public:
  WebRequestAwaiter(WebRequest& request, Sys::CancellationToken ct);

  bool await_ready();
  template <detail::TaskCoroutine P>
  void await_suspend(std::coroutine_handle<P> task) {
    Park(task);
  }
  // Raises as the header comment says.
  void await_resume() const;

 private:
  bool Poll() override;
  // Aborts the request when the token is cancelled; true when the wait is over.
  bool Check();
  WebRequest* request_;
  Sys::CancellationToken ct_;
  bool cancelled_ = false;
};

// Sends `request` (if not sent yet) and answers its awaiter.
WebRequestAwaiter SendAsync(WebRequest& request, Sys::CancellationToken ct = {});

}  // namespace Tovra
