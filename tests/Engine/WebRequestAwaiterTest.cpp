/*
 * Checks that a task awaiting a web request goes on with the answer, or fails with an exception on
 * an error status, an unsuitable address or a cancelled token. A local HTTP server answers on its
 * own thread while the tests step engine frames, so the exchange and the frame loop run side by
 * side. The Post coroutine turns an answer into "code body", which the tests read through
 * GetResult.
 */
#include "Tovra/WebRequestAwaiter.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "EngineTestSupport.h"
#include "ExpectRaises.h"

namespace {

using Tovra::Task;
using Tovra::WebRequest;

// Serves on 127.0.0.1 at a port chosen at run time, on a thread of its own.
class Server {
 public:
  Server() {
    server_.Post("/ok", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content("got " + req.body, "text/plain");
    });
    server_.Post("/fail", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("server body", "text/plain");
    });
    // Points to a path that answers 200, so a redirect that was followed would show in the result.
    server_.Post("/moved", [](const httplib::Request&, httplib::Response& res) {
      res.status = 302;
      res.set_header("Location", "/ok");
    });
    // Holds the answer back until the destructor sets the flag, which keeps the request in flight
    // for as long as the test runs.
    server_.Post("/hang", [this](const httplib::Request&, httplib::Response& res) {
      while (!stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      res.set_content("late", "text/plain");
    });
    // One request per connection, so stopping never waits on an idle kept-alive one.
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    // The port is bound before the thread starts, so port_ is set before anything can ask for a
    // URL.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~Server() {
    // The flag has to come first: a handler still looping in /hang would otherwise never return,
    // and the join would wait for it forever.
    stopping_ = true;
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  httplib::Server server_;
  // Atomic because the test's thread writes it while a handler thread reads it.
  std::atomic<bool> stopping_{false};
  int port_ = 0;
  std::thread thread_;
};

// Takes the address by value, so the coroutine's frame keeps its own copy after the caller's
// temporary is gone.
Task<std::string> Post(std::string url, Sys::CancellationToken ct) {
  auto request = WebRequest::Post(url, "body", "text/plain");
  request.set_timeout(15);
  co_await Tovra::SendAsync(request, ct);
  co_return std::to_string(request.responseCode()) + " " + request.text();
}

class WebRequestAwaiterTest : public EngineTest {
 protected:
  Server server_;
};

TEST_F(WebRequestAwaiterTest, SuccessContinuesWithTheAnswer) {
  auto task = Post(server_.Url("/ok"), {});
  RunUntilDone(task);
  EXPECT_EQ(task.GetResult(), "200 got body");
}

TEST_F(WebRequestAwaiterTest, ErrorStatusRaisesWithTheStatusText) {
  auto task = Post(server_.Url("/fail"), {});
  RunUntilDone(task);
  try {
    task.GetResult();
    FAIL() << "no error";
  } catch (const Tovra::WebRequestException& e) {
    // The message is the status line, not the "server body" text that the handler sent.
    EXPECT_EQ(e.Message(), "HTTP/1.1 500 Internal Server Error");
    EXPECT_EQ(e.result(), WebRequest::Result::ProtocolError);
    EXPECT_EQ(e.responseCode(), 500);
  }
}

TEST_F(WebRequestAwaiterTest, PostsFollowNoRedirectAndOnlyUseNetworkSchemes) {
  auto moved = Post(server_.Url("/moved"), {});
  RunUntilDone(moved);
  // The code, the separating space and an empty body.
  EXPECT_EQ(moved.GetResult(), "302 ");
  for (std::string url : {"file:///etc/hostname", "/etc/hostname", "ftp://127.0.0.1/x"}) {
    auto task = Post(url, {});
    RunUntilDone(task);
    EXPECT_THROW(task.GetResult(), Tovra::WebRequestException) << url;
  }
}

TEST_F(WebRequestAwaiterTest, CancellationAbortsTheRequest) {
  Sys::CancellationTokenSource cts;
  auto task = Post(server_.Url("/hang"), cts.Token());
  Frames(3);
  EXPECT_FALSE(task.IsCompleted());
  EXPECT_EQ(Tovra::WebRequestPump::inFlight(), 1);
  cts.Cancel();
  Frames(1);
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ(Tovra::WebRequestPump::inFlight(), 0);
  EXPECT_RAISES(task.GetResult(), Sys::OperationCanceledException, "The operation was canceled.");

  // A token cancelled before the await aborts at once, without a frame.
  Sys::CancellationTokenSource before;
  before.Cancel();
  auto early = Post(server_.Url("/ok"), before.Token());
  ASSERT_TRUE(early.IsCompleted());
  EXPECT_RAISES(early.GetResult(), Sys::OperationCanceledException, "The operation was canceled.");
}

}  // namespace
