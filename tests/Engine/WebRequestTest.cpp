/*
 * Checks web requests from sending to result: HTTP and local file reads, posts, timeouts, body
 * receivers, size limits, and the way coroutines wait for them. Requests are set up first and then
 * sent, either through the fixture's Await or by a routine that yields on SendWebRequest, and they
 * complete while the tests step engine frames. Servers run locally and files come from the
 * fixture's temporary directory. Outcomes are read as a result category plus an error text, since
 * a failed request reports its failure in these instead of throwing.
 */
#include "Tovra/WebRequest.h"

#include <httplib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "EngineTestSupport.h"
#include "ExpectRaises.h"
#include "KettaProcess.h"
#include "Tovra/Behaviour.h"

namespace {

using Tovra::WebRequest;
using Result = WebRequest::Result;

// Adds nothing of its own; the tests need some behaviour to start routines on.
class Host : public Tovra::Behaviour {};

// The request is a local of the routine, so destroying the suspended routine destroys the request
// too.
Tovra::Routine Fetch(std::string url, bool& resumed) {
  auto request = WebRequest::Get(url);
  co_yield request.SendWebRequest();
  resumed = true;
}

Tovra::Routine FetchText(std::string url, int& resumedFrame, std::string& body) {
  auto request = WebRequest::Get(url);
  co_yield request.SendWebRequest();
  // Taken as the first step after the wait, so it holds the very frame in which the routine
  // resumed.
  resumedFrame = Tovra::Time::frameCount();
  body = request.text();
}

class WebRequestTest : public EngineTest {
 protected:
  // Runs frames until the request is done (bounded).
  void Await(WebRequest& request) {
    // The request is sent here, so headers, limits and receivers have to be set before Await is
    // called.
    request.SendWebRequest();
    for (int i = 0; i < 5000 && !request.isDone(); ++i) Frames(1);
    // A failed ASSERT leaves only this helper; the calling test goes on with its own checks.
    ASSERT_TRUE(request.isDone());
  }
  ketta::test::TempDir dir_;
};

TEST_F(WebRequestTest, ResultsOfGetAgainstARealServer) {
  std::ofstream(std::filesystem::path(dir_.Path()) / "a.txt") << "hello";
  // The options choose a behaviour per path: /broken answers with status 500 and /cut ends its
  // body early.
  ketta::test::StoreServer store(dir_.Path(), {"/broken=500", "/cut=truncate"});
  std::ofstream(std::filesystem::path(dir_.Path()) / "cut") << "0123456789";
  struct Case {
    std::string path;
    Result result;
    std::string error;
    std::string body;
  };
  const Case cases[] = {
      {"a.txt", Result::Success, "", "hello"},
      {"missing", Result::ProtocolError, "HTTP/1.1 404 Not Found", ""},
      {"broken", Result::ProtocolError, "HTTP/1.1 500 Internal Server Error", ""},
  };
  for (const auto& c : cases) {
    auto request = WebRequest::Get(store.BaseUrl() + c.path);
    Await(request);
    EXPECT_EQ(request.result(), c.result) << c.path;
    EXPECT_EQ(request.error(), c.error) << c.path;
    if (c.result == Result::Success) {
      EXPECT_EQ(request.text(), c.body);
    }
  }
  // The answer starts well and then breaks off, so it counts as a data error and not as a protocol
  // error.
  auto cut = WebRequest::Get(store.BaseUrl() + "cut");
  Await(cut);
  EXPECT_EQ(cut.result(), Result::DataProcessingError);
  EXPECT_FALSE(cut.error().empty());
}

TEST_F(WebRequestTest, RefusedConnectionIsAConnectionError) {
  int port;
  {
    // The server lives only to the end of this block, which leaves a port number that nothing
    // listens on any more.
    ketta::test::StoreServer gone(dir_.Path());
    port = gone.Port();
  }
  auto request = WebRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/x");
  Await(request);
  EXPECT_EQ(request.result(), Result::ConnectionError);
  EXPECT_FALSE(request.error().empty());
}

TEST_F(WebRequestTest, PlainPathsAndFileUrlsReadLocalFiles) {
  // A plain path may hold characters that a URL would read otherwise.
  auto odd = std::filesystem::path(dir_.Path()) / "with space #1.bin";
  auto plain = std::filesystem::path(dir_.Path()) / "plain.bin";
  // The length is given because the data starts with a zero byte; without it the string would end
  // there and the file would be empty.
  std::ofstream(odd, std::ios::binary) << std::string("\0\x01\x02", 3);
  std::ofstream(plain, std::ios::binary) << std::string("\0\x01\x02", 3);
  // The name with a space and '#' is passed only as a plain path, since '#' would begin a fragment
  // in a URL.
  for (auto url : {odd.string(), "file://" + plain.string()}) {
    auto request = WebRequest::Get(url);
    Await(request);
    EXPECT_EQ(request.result(), Result::Success) << url << ": " << request.error();
    EXPECT_EQ(request.data(), (std::vector<std::uint8_t>{0, 1, 2})) << url;
  }
  auto missing = WebRequest::Get((std::filesystem::path(dir_.Path()) / "missing.bin").string());
  Await(missing);
  EXPECT_EQ(missing.result(), Result::ConnectionError);
  // A relative address (an empty base address plus a name) never reads the working directory.
  for (std::string relative : {"2/manifest.txt", "", "manifest.txt"}) {
    auto request = WebRequest::Get(relative);
    Await(request);
    EXPECT_EQ(request.result(), Result::ConnectionError) << relative;
    EXPECT_EQ(request.error(), "Malformed URL: " + relative);
  }
}

TEST_F(WebRequestTest, PostSendsBodyAndHeaders) {
  httplib::Server server;
  std::string seenBody, seenType, seenKey;
  server.Post("/echo", [&](const httplib::Request& req, httplib::Response& res) {
    seenBody = req.body;
    seenType = req.get_header_value("Content-Type");
    seenKey = req.get_header_value("X-Key");
    // Closes the connection after the answer, so that stopping the server need not wait on one
    // kept alive.
    res.set_header("Connection", "close");
    res.set_content("{\"code\":200}", "application/json");
  });
  int port = server.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { server.listen_after_bind(); });
  auto request =
      WebRequest::Post("http://127.0.0.1:" + std::to_string(port) + "/echo", "{\"a\":1}", "application/json");
  request.SetRequestHeader("X-Key", "dummy");
  request.set_timeout(15);
  Await(request);
  // The handler writes the seen strings on a server thread, so the server is stopped and joined
  // before they are read.
  server.stop();
  serving.join();
  EXPECT_EQ(request.result(), Result::Success);
  EXPECT_EQ(request.responseCode(), 200);
  EXPECT_EQ(request.text(), "{\"code\":200}");
  EXPECT_EQ(seenBody, "{\"a\":1}");
  EXPECT_EQ(seenType, "application/json");
  EXPECT_EQ(seenKey, "dummy");
}

TEST_F(WebRequestTest, TimeoutEndsAStalledRequest) {
  ketta::test::StoreServer store(dir_.Path(), {"/slow=stall"});
  auto request = WebRequest::Get(store.BaseUrl() + "slow");
  request.set_timeout(1);
  request.SendWebRequest();
  // Has its own loop with a far higher cap than Await's 5000 frames, because the frames must
  // outlast a real timeout.
  for (int i = 0; i < 100000 && !request.isDone(); ++i) Frames(1);
  EXPECT_EQ(request.result(), Result::ConnectionError);
  EXPECT_EQ(request.error(), "Request timeout");
}

TEST_F(WebRequestTest, AbandonedRoutineReleasesItsRequest) {
  ketta::test::StoreServer store(dir_.Path(), {"/slow=stall"});
  auto* host = Tovra::GameObject::Create("host")->AddComponent<Host>();
  bool resumed = false;
  auto handle = host->StartCoroutine(Fetch(store.BaseUrl() + "slow", resumed));
  Frames(3);
  EXPECT_EQ(Tovra::WebRequestPump::inFlight(), 1);
  // Stopping the routine destroys its frame and the request in it, so the count drops to 0 at
  // once, before another frame runs.
  host->StopCoroutine(handle);
  EXPECT_EQ(Tovra::WebRequestPump::inFlight(), 0);
  Frames(2);
  EXPECT_FALSE(resumed);
}

// Notes the first frame whose updates (which run before the routines) find no request in flight.
class Lookout : public Tovra::Behaviour {
 public:
  // -1 means that no such frame has been seen yet; once set, the value stays until a test resets
  // it.
  int clearFrame = -1;
  void Update() override {
    if (clearFrame < 0 && Tovra::WebRequestPump::inFlight() == 0) clearFrame = Tovra::Time::frameCount();
  }
};

TEST_F(WebRequestTest, RoutineResumesInTheFirstFrameAfterCompletion) {
  std::ofstream(std::filesystem::path(dir_.Path()) / "a.txt") << "hello";
  ketta::test::StoreServer store(dir_.Path());
  // Runs once with a local file and once over HTTP, as both must resume the routine by the same
  // rule.
  for (const std::string& url : {(std::filesystem::path(dir_.Path()) / "a.txt").string(), store.BaseUrl() + "a.txt"}) {
    SCOPED_TRACE(url);
    auto* host = Tovra::GameObject::Create("host")->AddComponent<Host>();
    auto* lookout = host->gameObject()->AddComponent<Lookout>();
    Frames(1);
    const int sentFrame = Tovra::Time::frameCount();
    int resumedFrame = -1;
    std::string body;
    host->StartCoroutine(FetchText(url, resumedFrame, body));
    // The frame run before sending found nothing in flight and has already set this, so it is
    // reset now that the routine has started.
    lookout->clearFrame = -1;
    for (int i = 0; i < 100 && resumedFrame < 0; ++i) Frames(1);
    EXPECT_EQ(body, "hello");
    EXPECT_GT(resumedFrame, sentFrame);
    // Updates run before routines within a frame, so equal numbers mean the routine resumed in the
    // first frame that found the request finished, not one later.
    EXPECT_EQ(resumedFrame, lookout->clearFrame);
    Tovra::Object::Destroy(host->gameObject());
    Frames(1);
  }
}

TEST_F(WebRequestTest, BodyReceiverTakesTheBodyInPieces) {
  // 3145745 bytes: large enough to arrive in several pieces, with 17 bytes beyond the even size so
  // that a lost tail would show.
  const std::string big(3 * 1024 * 1024 + 17, 'z');
  std::ofstream(std::filesystem::path(dir_.Path()) / "big.bin", std::ios::binary) << big;
  ketta::test::StoreServer store(dir_.Path());
  std::string received;
  int pieces = 0;
  // No length can be -2, so the later match proves that the receiver ran and read the announced
  // length.
  std::int64_t announced = -2;
  auto request = WebRequest::Get(store.BaseUrl() + "big.bin");
  // The lambda refers to the request itself, which therefore has to stay in place until the
  // transfer ends. It reads the announced length during the transfer, so that value must be known
  // by the time pieces arrive.
  request.SetBodyReceiver([&](const std::uint8_t* data, std::size_t size) {
    received.append(reinterpret_cast<const char*>(data), size);
    ++pieces;
    announced = request.announcedLength();
    return true;
  });
  Await(request);
  EXPECT_EQ(request.result(), Result::Success);
  EXPECT_EQ(received, big);
  EXPECT_GT(pieces, 1);
  EXPECT_EQ(announced, static_cast<std::int64_t>(big.size()));
  // Bytes handed to a receiver are not kept in the request as well, which saves holding a large
  // body twice.
  EXPECT_TRUE(request.data().empty());
  EXPECT_RAISES(request.SetBodyReceiver(nullptr), Sys::InvalidOperationException,
                "The body receiver cannot be set once the request has been sent.");
}

TEST_F(WebRequestTest, ReceiverThatRefusesOrFailsEndsTheRequestAsADataError) {
  std::ofstream(std::filesystem::path(dir_.Path()) / "a.txt") << "hello";
  ketta::test::StoreServer store(dir_.Path());
  // Returning false and throwing are two ways for a receiver to stop the transfer. Both have to
  // end as the same result, and the exception must not escape into the frame loop.
  const std::vector<std::pair<std::string, WebRequest::BodyReceiver>> receivers = {
      {"refuses", [](const std::uint8_t*, std::size_t) { return false; }},
      {"raises", [](const std::uint8_t*, std::size_t) -> bool { throw std::bad_alloc(); }},
  };
  for (const auto& [name, receiver] : receivers) {
    auto request = WebRequest::Get(store.BaseUrl() + "a.txt");
    request.SetBodyReceiver(receiver);
    Await(request);
    EXPECT_EQ(request.result(), Result::DataProcessingError) << name;
  }
}

// Serves one path whose answer announces `announced` bytes and sends zeros until the
// client leaves.
class AnnouncingServer {
 public:
  explicit AnnouncingServer(std::size_t announced) {
    server_.Get("/big", [this, announced](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(announced, "application/octet-stream",
                               [](size_t, size_t length, httplib::DataSink& sink) {
                                 // One zeroed block of 64 KiB serves all calls, so the huge
                                 // announced size never has to exist in memory.
                                 static const std::string block(64 * 1024, '\0');
                                 // Near the end less than a block may remain, and the provider
                                 // must not write more than the length asked for.
                                 const size_t n = std::min(length, block.size());
                                 return sink.write(block.data(), n);
                               });
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    serving_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~AnnouncingServer() {
    // Stopping makes the listening call return; without it the join would never finish.
    server_.stop();
    serving_.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/big"; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread serving_;
};

TEST_F(WebRequestTest, BodyPastItsLimitFailsTheRequest) {
  const auto path = std::filesystem::path(dir_.Path()) / "1000.bin";
  std::ofstream(path, std::ios::binary) << std::string(1000, 'x');
  ketta::test::StoreServer store(dir_.Path(), {"/endless=endless"});
  // Announces 1 GiB, which lies above each limit used against this server.
  AnnouncingServer announcing(std::size_t{1} << 30);
  struct Case {
    std::string name;
    std::string url;
    std::optional<std::uint64_t> limit;  // absent: the default
    bool receiver;
    Result result;
    std::string error;
  };
  // Built from the constant, so the expected text follows a change of the default limit.
  const std::string defaultError = "Body larger than " + std::to_string(WebRequest::kDefaultMaxBodySize) + " bytes";
  // The limit itself is still allowed: 1000 bytes pass at 1000 and fail at 999. The shifted limits
  // give the numbers in the texts: 3 << 20 is 3145728 and 1 << 20 is 1048576. An endless body has
  // to be stopped while it arrives, whereas an announced length can be refused up front.
  const Case cases[] = {
      {"endless body held", store.BaseUrl() + "endless", std::nullopt, false, Result::DataProcessingError,
       defaultError},
      {"endless body received", store.BaseUrl() + "endless", 3 << 20, true, Result::DataProcessingError,
       "Body larger than 3145728 bytes"},
      {"announced length held", announcing.Url(), std::nullopt, false, Result::DataProcessingError, defaultError},
      {"announced length received", announcing.Url(), 1 << 20, true, Result::DataProcessingError,
       "Body larger than 1048576 bytes"},
      {"file at its limit", path.string(), 1000, false, Result::Success, ""},
      {"file past its limit", path.string(), 999, false, Result::DataProcessingError, "Body larger than 999 bytes"},
      {"file past its limit received", store.BaseUrl() + "1000.bin", 999, true, Result::DataProcessingError,
       "Body larger than 999 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto request = WebRequest::Get(c.url);
    if (c.limit) request.SetMaxBodySize(*c.limit);
    std::uint64_t received = 0;
    if (c.receiver)
      request.SetBodyReceiver([&received](const std::uint8_t*, std::size_t size) {
        // Accepts everything it is given, so only the size limit can end the request.
        received += size;
        return true;
      });
    Await(request);
    EXPECT_EQ(request.result(), c.result);
    EXPECT_EQ(request.error(), c.error);
    const std::uint64_t limit = c.limit.value_or(WebRequest::kDefaultMaxBodySize);
    // Holds for failed requests too: the piece that would cross the limit must be neither passed
    // on nor stored.
    EXPECT_LE(received, limit);
    EXPECT_LE(request.data().size(), limit);
    // An announced length past the limit fails before any of the body is taken.
    if (c.url == announcing.Url()) {
      EXPECT_EQ(received, 0u);
      EXPECT_TRUE(request.data().empty());
    }
  }
  // Sent without waiting for the end, because the limit is fixed from the moment of sending and
  // not from completion.
  auto sent = WebRequest::Get(path.string());
  sent.SendWebRequest();
  EXPECT_RAISES(sent.SetMaxBodySize(1), Sys::InvalidOperationException,
                "The body size limit cannot be set once the request has been sent.");
}

}  // namespace
