/*
 * Drives the shop client's pre-order and order calls against local servers and checks what is sent
 * and what comes back. A call signs its fields, may write a trace line, posts a JSON body, makes
 * up to three attempts with waits of game time between them, and turns the answer into a result.
 * Transport failures end as code -1, unreadable answers as -2 and refusals as the service's own
 * code, while a missing request or a cancelled token can surface as an exception from GetResult.
 * Tests start a call, run frames until it ends, and then read the result and the requests the
 * server recorded.
 */
#include "WexloWeb/WexloWebClient.h"

#include "DeepJson.h"
#include "ExpectRaises.h"
#include "WexloWebClientFixture.h"

namespace {

using namespace wexlo_test;
using Mode = RawListener::Mode;

// A full pre-order success. The user id lies below the 32-bit range, so a reader that narrowed it
// would return another number.
const std::string kPreOrderOk =
    R"({"code":200,"msg":"ok","data":{"user_id":-9000000000,"order_id":"O-1","pay_order_number":"PO-77","extend":"e"}})";

// Pins the body byte for byte. Members are sorted without regard to case, so GUID follows
// game_player_name, while the signature joins values in ordinal order, where the capital G puts
// GUID first. Changing either sort to match the other breaks this test. The request leaves extend
// unset, yet it is sent as an empty text.
TEST_F(ClientTest, PreOrderPostsTheExactSignedBody) {
  ShopServer server({{200, kPreOrderOk}});
  auto task = Client(server.BaseUrl())->PreOrderAsync(PreOrder(), {});
  RunUntilDone(task);
  auto result = task.GetResult();
  EXPECT_TRUE(result->IsSuccess);
  EXPECT_EQ(result->ErrorCode, 0);
  EXPECT_EQ(result->ErrorMessage, std::nullopt);
  EXPECT_EQ(result->user_id, -9000000000);
  EXPECT_EQ(result->order_id, "O-1");
  EXPECT_EQ(result->pay_order_number, "PO-77");
  EXPECT_EQ(result->extend, "e");
  auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].path, "/sdk/channel/pre");
  EXPECT_EQ(requests[0].contentType, "application/json");
  EXPECT_EQ(requests[0].contentTypeHeaders, 1u);
  EXPECT_EQ(requests[0].body,
            R"({"account":"acc","extend":"","game_player_id":"p1","game_player_name":"名前","GUID":"g-1",)"
            R"("pay_amount":"199","price":"1.99","product_id":"gem_01","role_level":"10",)"
            R"("sign":"9ccb66235bc2272574349bdf547abfb2","title":"A&B \"x\"","type":-3,"user_id":-9000000000})");
  // Recomputes the signature from the received body, so the body and the signed values are shown
  // to agree as well as to match the fixed digest above.
  EXPECT_TRUE(SignMatches(requests[0].body));
}

// The signed text differs from the sent one: the body keeps the receipt as given, but its & is
// escaped again for signing although it already begins an entity. Values are joined without
// separators, so type 2 and user id 5 enter the digest as 25, directly before the key. An order
// succeeds on code 200 alone, with no data member.
TEST_F(ClientTest, OrderPostsTheExactSignedBody) {
  ShopServer server({{200, R"({"code":200})"}});
  auto task = Client(server.BaseUrl())->OrderAsync(Order(), {});
  RunUntilDone(task);
  EXPECT_TRUE(task.GetResult()->IsSuccess);
  auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].path, "/sdk/channel/order");
  EXPECT_EQ(requests[0].body,
            R"({"game_player_id":"p<1>","pay_order_number":"PO-77","product_id":"gem_01","receipt":"r'c&amp;",)"
            R"("sign":"c6c35203ab6911ddc73313b92c8976ec","type":2,"user_id":5})");
  EXPECT_TRUE(SignMatches(requests[0].body));
}

// With every text unset, only the two zeros feed the digest, so the signed input is 00 followed by
// the key. Unset texts must still appear in the body as empty strings.
TEST_F(ClientTest, NullTextsAndControlCharactersAreSentAsTheServiceReadsThem) {
  ShopServer server;
  auto empty = std::make_shared<WexloWebPreOrderRequest>();
  auto task = Client(server.BaseUrl() + "/")->PreOrderAsync(empty, {});
  RunUntilDone(task);
  auto odd = Order();
  odd->receipt = "\b\f\u2028\t\\ü";
  auto order = Client(server.BaseUrl())->OrderAsync(odd, {});
  RunUntilDone(order);
  auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  // An address ending in "/" doubles the slash.
  EXPECT_EQ(requests[0].path, "//sdk/channel/pre");
  EXPECT_EQ(requests[0].body,
            R"({"account":"","extend":"","game_player_id":"","game_player_name":"","GUID":"","pay_amount":"",)"
            R"("price":"","product_id":"","role_level":"","sign":"8504224d2488dc42c05f8fc493ced615","title":"",)"
            R"("type":0,"user_id":0})");
  EXPECT_NE(requests[1].body.find(R"("receipt":"\u0008\u000c)"
                                  "\u2028"
                                  R"(\t\\ü")"),
            std::string::npos)
      << requests[1].body;
  // The check parses the JSON first, so the signature has to cover the decoded characters, not
  // their escape sequences.
  for (const auto& r : requests) EXPECT_TRUE(SignMatches(r.body)) << r.body;
}

// An error status counts as a failed attempt and leads to another try, up to three in all. The
// first server recovers on the third attempt, the second never does.
TEST_F(ClientTest, ErrorStatusesAreRetriedAfterWaitsOfGameTime) {
  {
    ShopServer server({{500, "busy"}, {500, "busy"}, {200, R"({"code":200})"}});
    auto task = Client(server.BaseUrl())->OrderAsync(Order(), {});
    RunRecording(task, server);
    EXPECT_TRUE(task.GetResult()->IsSuccess);
    EXPECT_EQ(server.Count(), 3);
  }
  // RunRecording adds a time only while seen_ is shorter than the server's request count. The
  // three entries left from the first server would keep all three requests of the next one from
  // being recorded.
  seen_.clear();
  // Half speed: the waits still count game time, so they take twice the frames.
  Tovra::Time::set_timeScale(0.5f);
  ShopServer server({{500, "busy"}});
  auto task = Client(server.BaseUrl())->PreOrderAsync(PreOrder(), {});
  RunRecording(task, server);
  // Normal speed returns before the assertions below, since a fatal one leaves the test at once. A
  // fatal failure inside RunRecording leaves only that helper, so this line is still reached.
  Tovra::Time::set_timeScale(1);
  auto result = task.GetResult();
  EXPECT_FALSE(result->IsSuccess);
  // The status 500 and its text do not reach the caller; after the last attempt the result is the
  // same as for a broken connection.
  EXPECT_EQ(result->ErrorCode, -1);
  EXPECT_EQ(result->ErrorMessage, "network/timeout");
  ASSERT_EQ(seen_.size(), 3u);
  // Only lower bounds are checked, because each gap also holds the exchange itself and the
  // rounding to whole frames. The second wait is longer than the first: at least 0.8 s against 0.2
  // s.
  EXPECT_GE(seen_[1] - seen_[0], 0.2f);
  EXPECT_GE(seen_[2] - seen_[1], 0.8f);
  for (const auto& r : server.Requests()) EXPECT_TRUE(SignMatches(r.body));
}

// Whatever breaks the exchange, the caller sees one and the same failure, and the server sees
// exactly three connections.
TEST_F(ClientTest, BrokenExchangesEndAsTransportFailuresAfterThreeAttempts) {
  struct Case {
    const char* name;
    Mode mode;
  };
  for (const Case& c : {Case{"hang past the time-out", Mode::Hang}, Case{"body dripped past the time-out", Mode::Drip},
                        Case{"body shorter than its length", Mode::Truncate}, Case{"garbage", Mode::Garbage}}) {
    RawListener listener(c.mode);
    // One second is the shortest time-out the constructor accepts. A silent server uses it up on
    // every attempt, so a longer one would slow this test threefold.
    auto task = Client(listener.BaseUrl(), 1)->OrderAsync(Order(), {});
    RunUntilDone(task, 200000);
    auto result = task.GetResult();
    EXPECT_FALSE(result->IsSuccess) << c.name;
    EXPECT_EQ(result->ErrorCode, -1) << c.name;
    EXPECT_EQ(result->ErrorMessage, "network/timeout") << c.name;
    EXPECT_EQ(listener.Accepted(), 3) << c.name;
  }
  // An answer that never ends fails each attempt at the answer limit, long before its time-out.
  {
    RawListener endless(Mode::Endless);
    // The time-out is long here so that the size limit, not the clock, has to end each attempt.
    auto task = Client(endless.BaseUrl(), 15)->PreOrderAsync(PreOrder(), {});
    RunUntilDone(task, 200000);
    EXPECT_EQ(task.GetResult()->ErrorCode, -1);
    EXPECT_EQ(task.GetResult()->ErrorMessage, "network/timeout");
    EXPECT_EQ(endless.Accepted(), 3);
    // What one attempt takes is its limit and what the sockets hold, not what 15 s could send.
    EXPECT_LT(endless.Sent(), 3 * (Tovra::WebRequest::kDefaultMaxBodySize + (std::size_t{32} << 20)));
  }
  // Takes a port from a server that is destroyed at the end of the block, so that nothing listens
  // there when the client connects.
  int closedPort;
  {
    ShopServer gone;
    closedPort = gone.Port();
  }
  auto refused = Client("http://127.0.0.1:" + std::to_string(closedPort))->PreOrderAsync(PreOrder(), {});
  RunUntilDone(refused);
  EXPECT_EQ(refused.GetResult()->ErrorCode, -1);
  EXPECT_EQ(refused.GetResult()->ErrorMessage, "network/timeout");
  // No address: the path alone is no network address, and nothing local is read.
  auto noAddress = std::make_shared<WexloWebClient>(std::make_shared<WexloWebConfig>(std::nullopt, "g", "0", kKey))
                       ->OrderAsync(Order(), {});
  RunUntilDone(noAddress);
  EXPECT_EQ(noAddress.GetResult()->ErrorMessage, "network/timeout");
}

// Each row is one answer given to both calls, with the code and message each should report; code 0
// stands for success. The calls differ on purpose: a pre-order needs the data member, so code 200
// without it fails with ErrorCode 200, while an order does not read data at all and succeeds even
// when user_id there has the wrong type.
TEST_F(ClientTest, AnswersAreReadIntoResults) {
  struct Case {
    const char* body;
    int preCode;
    std::optional<std::string> preMessage;  // "parse: *" means any reader message
    int orderCode;
    std::optional<std::string> orderMessage;
  };
  const std::optional<std::string> none;
  // The out-of-range row is 2^32 + 200. Cut to 32 bits it would read as 200 and pass for success,
  // so it has to be refused instead. A missing msg gives "no data" for a pre-order but no message
  // for an order.
  const Case cases[] = {
      {"", -2, "parse: empty/invalid body", -2, "parse: empty/invalid body"},
      {"null", -2, "parse: empty/invalid body", -2, "parse: empty/invalid body"},
      {"   ", -2, "parse: *", -2, "parse: *"},
      {"{", -2, "parse: *", -2, "parse: *"},
      {"\xff\xfe{}", -2, "parse: *", -2, "parse: *"},
      {"[]", -2, "parse: JSON value at '(root)' is array; expected an object.", -2,
       "parse: JSON value at '(root)' is array; expected an object."},
      {R"({"code":"200"})", -2, "parse: JSON value at 'code' is string; expected an integer.", -2,
       "parse: JSON value at 'code' is string; expected an integer."},
      {R"({"code":4294967496})", -2, "parse: JSON value at 'code' is out of range: 4294967496.", -2,
       "parse: JSON value at 'code' is out of range: 4294967496."},
      {R"({"code":200,"data":{"user_id":"x"}})", -2,
       "parse: JSON value at 'data.user_id' is string; expected an integer.", 0, none},
      {R"({"code":200})", 200, "no data", 0, none},
      {R"({"code":200,"msg":"accepted","data":null})", 200, "accepted", 0, none},
      {R"({"code":401})", 401, "no data", 401, none},
      {R"({"code":500,"msg":"busy"})", 500, "busy", 500, "busy"},
  };
  for (const Case& c : cases) {
    ShopServer one({{200, c.body}});
    auto pre = Client(one.BaseUrl())->PreOrderAsync(PreOrder(), {});
    auto order = Client(one.BaseUrl())->OrderAsync(Order(), {});
    RunUntilDone(pre);
    RunUntilDone(order);
    auto check = [&](bool success, int code, const std::optional<std::string>& message, int wantCode,
                     const std::optional<std::string>& want, const char* call) {
      EXPECT_EQ(success, wantCode == 0) << call << " " << c.body;
      EXPECT_EQ(code, wantCode) << call << " " << c.body;
      if (want && *want == "parse: *") {
        // Finding the text at position 0 makes this a prefix test, as the rest of the message
        // comes from the JSON reader.
        EXPECT_EQ(message.value_or("").rfind("parse: ", 0), 0u)
            << call << " " << c.body << ": " << message.value_or("");
      } else {
        EXPECT_EQ(message, want) << call << " " << c.body;
      }
    };
    auto p = pre.GetResult();
    auto o = order.GetResult();
    check(p->IsSuccess, p->ErrorCode, p->ErrorMessage, c.preCode, c.preMessage, "pre-order");
    check(o->IsSuccess, o->ErrorCode, o->ErrorMessage, c.orderCode, c.orderMessage, "order");
    EXPECT_EQ(p->order_id, std::nullopt);
    // One request per call: an answer that arrives whole is final, even if it is unreadable or a
    // refusal, and is not retried.
    EXPECT_EQ(one.Count(), 2);
  }
}

// Depth must be refused with an ordinary parse result. Code that recursed once per level could
// exhaust the stack on such input, so the limit of 256 has to apply before the document is walked
// to its full depth.
TEST_F(ClientTest, AnswersNestedBeyondTheMapperLimitAreParseFailures) {
  const std::pair<const char*, std::string> answers[] = {
      {"nested 100,000 deep, then a member", ketta::test::deep_json::Nested(100000)},
      {"a chain of 20,000 objects with second members", ketta::test::deep_json::Chain(20000)},
  };
  for (const auto& [name, body] : answers) {
    SCOPED_TRACE(name);
    ShopServer one({{200, body}});
    auto pre = Client(one.BaseUrl())->PreOrderAsync(PreOrder(), {});
    RunUntilDone(pre);
    auto result = pre.GetResult();
    EXPECT_FALSE(result->IsSuccess);
    EXPECT_EQ(result->ErrorCode, -2);
    EXPECT_EQ(result->ErrorMessage, "parse: JSON document is nested deeper than 256 levels.");
  }
}

// A missing request or configuration does not throw at the call; the exception is stored in the
// task and raised by GetResult. Only the time-out is checked by the constructor itself, which
// accepts a null configuration and leaves that failure to the first call.
TEST_F(ClientTest, MissingRequestOrSettingsRaiseBeforeAnyRequest) {
  ShopServer server;
  auto noRequest = Client(server.BaseUrl())->PreOrderAsync(nullptr, {});
  ASSERT_TRUE(noRequest.IsCompleted());
  EXPECT_RAISES(noRequest.GetResult(), Sys::NullReferenceException,
                "Object reference not set to an instance of an object.");
  auto noOrder = Client(server.BaseUrl())->OrderAsync(nullptr, {});
  EXPECT_RAISES(noOrder.GetResult(), Sys::NullReferenceException,
                "Object reference not set to an instance of an object.");
  EXPECT_RAISES(WexloWebClient(nullptr, 0), Sys::ArgumentException, "The time-out must be at least one second.",
                "timeoutSec");
  auto noSettings = WexloWebClient(nullptr).OrderAsync(Order(), {});
  EXPECT_RAISES(noSettings.GetResult(), Sys::NullReferenceException,
                "Object reference not set to an instance of an object.");
  // Gives a request started by mistake time to arrive. The empty log also shows that these
  // failures come before the trace line.
  Frames(3);
  EXPECT_EQ(server.Count(), 0);
  EXPECT_TRUE(log_.empty());
}

// The token is looked at after the trace line is written but before anything is sent, hence one
// log line and no request. The task is complete without a frame being run.
TEST_F(ClientTest, CancelledBeforeTheCallSendsNothingButTraces) {
  ShopServer server;
  Sys::CancellationTokenSource cts;
  cts.Cancel();
  auto task = Client(server.BaseUrl())->PreOrderAsync(PreOrder(), cts.Token());
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_RAISES(task.GetResult(), Sys::OperationCanceledException, "The operation was canceled.");
  Frames(3);
  EXPECT_EQ(server.Count(), 0);
  EXPECT_EQ(log_.size(), 1u);
}

// Cancels the first, second and third attempt in turn. Cancelling aborts the request in flight,
// but on the last attempt the call still ends with a failure result and no exception, so callers
// must handle both outcomes.
TEST_F(ClientTest, CancellationWhileAnAttemptIsInFlight) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    // Earlier attempts fail at once; the one to cancel is held by the server.
    std::vector<Answer> script(static_cast<std::size_t>(attempt), Answer{500, "busy"});
    script.push_back({200, R"({"code":200})", true});
    ShopServer server(script);
    Sys::CancellationTokenSource cts;
    auto task = Client(server.BaseUrl())->OrderAsync(Order(), cts.Token());
    FramesUntil([&] { return server.Count() == attempt + 1; });
    Frames(2);
    cts.Cancel();
    RunUntilDone(task);
    if (attempt < 2) {
      EXPECT_RAISES(task.GetResult(), Sys::OperationCanceledException, "The operation was canceled.");
    } else {
      // The third attempt's failure is the call's answer.
      EXPECT_EQ(task.GetResult()->ErrorCode, -1);
      EXPECT_EQ(task.GetResult()->ErrorMessage, "network/timeout");
    }
    // Runs on long enough for a wrongly scheduled retry to reach the server; the held request must
    // be gone although the server never released it.
    Frames(60);
    EXPECT_EQ(server.Count(), attempt + 1) << "attempt " << attempt;
    EXPECT_EQ(Tovra::WebRequestPump::inFlight(), 0);
  }
}

// Covers the wait after the first and after the second attempt. Cancelling has to end the wait
// within one frame, not when its time is up, and no further attempt may follow.
TEST_F(ClientTest, CancellationDuringAWaitBetweenAttempts) {
  for (int wait = 0; wait < 2; ++wait) {
    ShopServer server({{500, "busy"}});
    Sys::CancellationTokenSource cts;
    auto task = Client(server.BaseUrl())->PreOrderAsync(PreOrder(), cts.Token());
    // In the wait: the attempt has been answered and nothing is in flight.
    FramesUntil([&] { return server.Count() == wait + 1 && Tovra::WebRequestPump::inFlight() == 0; });
    cts.Cancel();
    Frames(1);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_RAISES(task.GetResult(), Sys::OperationCanceledException, "The operation was canceled.");
    Frames(100);
    EXPECT_EQ(server.Count(), wait + 1);
  }
}

TEST_F(ClientTest, CancellingAfterTheEndChangesNothing) {
  ShopServer server({{200, kPreOrderOk}});
  Sys::CancellationTokenSource cts;
  auto task = Client(server.BaseUrl())->PreOrderAsync(PreOrder(), cts.Token());
  RunUntilDone(task);
  cts.Cancel();
  Frames(3);
  EXPECT_TRUE(task.GetResult()->IsSuccess);
}

// Two calls on one client, both held by the server, with only one given a token. Cancelling it
// must leave the other pending until the server releases its answer.
TEST_F(ClientTest, ConcurrentCallsShareNothing) {
  ShopServer server({{200, kPreOrderOk, true}});
  auto client = Client(server.BaseUrl());
  Sys::CancellationTokenSource cts;
  auto cancelled = client->PreOrderAsync(PreOrder(), cts.Token());
  auto kept = client->PreOrderAsync(PreOrder(), {});
  FramesUntil([&] { return server.Count() == 2; });
  cts.Cancel();
  Frames(1);
  ASSERT_TRUE(cancelled.IsCompleted());
  EXPECT_RAISES(cancelled.GetResult(), Sys::OperationCanceledException, "The operation was canceled.");
  EXPECT_FALSE(kept.IsCompleted());
  server.Release();
  RunUntilDone(kept);
  EXPECT_TRUE(kept.GetResult()->IsSuccess);
  EXPECT_EQ(server.Count(), 2);
}

// A call must keep alive whatever it needs. The first answer is an error, so the second request is
// made after both the task and the client have been let go.
TEST_F(ClientTest, DroppedCallsAndClientsRunToTheirEnd) {
  ShopServer server({{500, "busy"}, {200, R"({"code":200})"}});
  auto client = Client(server.BaseUrl());
  client->OrderAsync(Order(), {});  // nobody keeps the task
  client.reset();                   // nor the client
  FramesUntil([&] { return server.Count() == 2 && Tovra::WebRequestPump::inFlight() == 0; });
  Frames(3);
  // No continuation may stay behind in the scheduler once the call is over.
  EXPECT_EQ(Tovra::TaskScheduler::waiting(), 0);
}

// The trace shows the signed fields in ordinal order, so GUID comes first, with raw unescaped
// values and with numbers in quotes, unlike the body. A key that is present is masked as four
// asterisks, and an empty one is shown as nothing.
TEST_F(ClientTest, TraceLineUnlessLiveAndNeverTheKey) {
  ShopServer server;
  const std::string fields =
      R"(fields={GUID="g-1", account="acc", extend="", game_player_id="p1", game_player_name="名前", )"
      R"(pay_amount="199", price="1.99", product_id="gem_01", role_level="10", title="A&B "x"", type="-3", )"
      R"(user_id="-9000000000"} sign=9ccb66235bc2272574349bdf547abfb2)";
  struct Case {
    std::optional<std::string> group;
    std::size_t lines;
  };
  // Only the exact text LIVE silences the trace; lower case, an empty text or no group at all
  // still writes it.
  for (const Case& c : {Case{"LIVE", 0}, Case{std::nullopt, 1}, Case{"REVIEW", 1}, Case{"live", 1}, Case{"", 1}}) {
    WexloWebSdkConfig::ServerGroup = c.group;
    // Clearing also takes lines away from the fixture's final search for the key, which is why
    // each line is compared in full before the next round.
    log_.clear();
    auto task = Client(server.BaseUrl())->PreOrderAsync(PreOrder(), {});
    // Written before the first attempt: at the call, before any frame.
    EXPECT_EQ(log_.size(), c.lines) << c.group.value_or("(null)");
    RunUntilDone(task);
    ASSERT_EQ(log_.size(), c.lines) << c.group.value_or("(null)");
    if (c.lines) {
      EXPECT_EQ(log_[0], "I [LoginTrace] WexloWebSign INPUT accessKey=**** " + fields);
    }
  }
  WexloWebSdkConfig::ServerGroup.reset();
  log_.clear();
  auto keyless = Client(server.BaseUrl(), 15, "")->OrderAsync(Order(), {});
  RunUntilDone(keyless);
  ASSERT_EQ(log_.size(), 2u);  // the empty key's error line, then the trace
  EXPECT_EQ(log_[1].rfind("I [LoginTrace] WexloWebSign INPUT accessKey= fields={game_player_id=\"p<1>\"", 0), 0u);
}

}  // namespace
