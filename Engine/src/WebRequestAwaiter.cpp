/*
 * Makes a web request awaitable by polling: SendAsync starts it, await_ready and Poll share one
 * check, and await_resume returns or throws according to the outcome.
 */
#include "Tovra/WebRequestAwaiter.h"

namespace Tovra {

WebRequestException::WebRequestException(WebRequest::Result result, long responseCode, std::string error)
    : Sys::Exception(std::move(error)), result_(result), responseCode_(responseCode) {}

// Keeps only the request's address, so the request must outlive the awaiter.
WebRequestAwaiter::WebRequestAwaiter(WebRequest& request, Sys::CancellationToken ct)
    : request_(&request), ct_(std::move(ct)) {}

bool WebRequestAwaiter::Check() {
  // Cancellation is tested before completion, so a finished request whose token is cancelled still
  // ends in OperationCanceledException.
  if (ct_.IsCancellationRequested()) {
    request_->Abort();
    cancelled_ = true;
    return true;
  }
  return request_->isDone();
}

bool WebRequestAwaiter::await_ready() { return Check(); }
bool WebRequestAwaiter::Poll() { return Check(); }

void WebRequestAwaiter::await_resume() const {
  if (cancelled_) throw Sys::OperationCanceledException();
  if (request_->result() != WebRequest::Result::Success)
    throw WebRequestException(request_->result(), request_->responseCode(), request_->error());
}

WebRequestAwaiter SendAsync(WebRequest& request, Sys::CancellationToken ct) {
  request.SendWebRequest();
  return WebRequestAwaiter(request, std::move(ct));
}

}  // namespace Tovra
