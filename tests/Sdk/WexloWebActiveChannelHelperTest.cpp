/*
 * Checks the helper that passes pre-orders and orders to a web shop client and logs the outcome
 * under the caller's tag. Some tests run a real client against a local shop server and have to
 * pump the task until it is done. Others use a fake or no client at all, where the task has
 * finished by the time it is returned. The log is compared line for line, so both the wording and
 * the absence of further lines are part of what is checked.
 */
#include "WexloWeb/WexloWebActiveChannelHelper.h"

#include "ExpectRaises.h"
#include "WexloWebClientFixture.h"

namespace {

using namespace wexlo_test;
namespace Helper = Ketta::Sdk::WexloWeb::WexloWebActiveChannelHelper;

// Answers fixed results and notes the token it was handed.
class FakeClient : public IWexloWebClient {
 public:
  std::shared_ptr<WexloWebPreOrderResult> preOrder = std::make_shared<WexloWebPreOrderResult>();
  std::shared_ptr<WexloWebOrderResult> order = std::make_shared<WexloWebOrderResult>();
  int calls = 0;
  // Starts as true, so a false afterwards can only have come from the token the helper passed. The
  // test does not reset it between the two calls, so calls shows that both took place.
  bool tokenCanBeCanceled = true;

  std::optional<std::string> SdkUrl() const override { return "fake"; }
  Tovra::Task<std::shared_ptr<WexloWebPreOrderResult>> PreOrderAsync(std::shared_ptr<WexloWebPreOrderRequest>,
                                                                     Sys::CancellationToken ct) override {
    ++calls;
    tokenCanBeCanceled = ct.CanBeCanceled();
    co_return preOrder;
  }
  Tovra::Task<std::shared_ptr<WexloWebOrderResult>> OrderAsync(std::shared_ptr<WexloWebOrderRequest>,
                                                               Sys::CancellationToken ct) override {
    ++calls;
    tokenCanBeCanceled = ct.CanBeCanceled();
    co_return order;
  }
};

class HelperTest : public ClientTest {
 protected:
  // Trace lines would break the exact log comparisons in the tests below.
  void SetUp() override { WexloWebSdkConfig::ServerGroup.emplace("LIVE"); }  // no trace lines
};

TEST_F(HelperTest, MissingClientAnswersMinusThreeAndLogsOnce) {
  auto pre = Helper::PreOrderAsync(nullptr, PreOrder(), "Shop");
  // Without a client there is nothing to wait for: the result is ready at once and no pumping is
  // needed.
  ASSERT_TRUE(pre.IsCompleted());
  auto p = pre.GetResult();
  EXPECT_FALSE(p->IsSuccess);
  EXPECT_EQ(p->ErrorCode, -3);
  EXPECT_EQ(p->ErrorMessage, "no wexlo client");
  EXPECT_EQ(p->order_id, std::nullopt);
  // A missing tag is logged as empty brackets, "[]", and does not fail.
  auto order = Helper::OrderAsync(nullptr, Order(), std::nullopt);
  auto o = order.GetResult();
  EXPECT_EQ(o->ErrorCode, -3);
  EXPECT_EQ(o->ErrorMessage, "no wexlo client");
  EXPECT_EQ(log_, (std::vector<std::string>{"E [Shop] no wexlo client", "E [] no wexlo client"}));
}

TEST_F(HelperTest, FailuresAreLoggedWithTheTag) {
  int closedPort;
  {
    // Borrows a port and gives it back at the end of the block, so the connection below is refused
    // and comes back as code -1.
    ShopServer gone;
    closedPort = gone.Port();
  }
  std::shared_ptr<IWexloWebClient> refused = Client("http://127.0.0.1:" + std::to_string(closedPort));
  auto pre = Helper::PreOrderAsync(refused, PreOrder(), "Shop");
  RunUntilDone(pre);
  EXPECT_EQ(pre.GetResult()->ErrorCode, -1);
  // The HTTP status is 200, but the code in the body decides: 401 is a failure. The body has no
  // message, so the log line ends after "msg=".
  ShopServer server({{200, R"({"code":401})"}});
  auto order = Helper::OrderAsync(Client(server.BaseUrl()), Order(), "Shop");
  RunUntilDone(order);
  EXPECT_EQ(log_, (std::vector<std::string>{"E [Shop] wexlo PreOrder fail: code=-1 msg=network/timeout",
                                            "E [Shop] wexlo OrderAsync fail: code=401 msg="}));
}

TEST_F(HelperTest, SuccessfulPreOrderIsSilentAndSuccessfulOrderLogsOnce) {
  // Two replies, used in turn by the pre-order and the order. The second has no order number, so
  // the PO-77 logged for the order is not read from that reply.
  ShopServer server({{200, R"({"code":200,"data":{"pay_order_number":"PO-77"}})"}, {200, R"({"code":200})"}});
  auto client = Client(server.BaseUrl());
  auto pre = Helper::PreOrderAsync(client, PreOrder(), "Shop");
  RunUntilDone(pre);
  EXPECT_TRUE(pre.GetResult()->IsSuccess);
  EXPECT_TRUE(log_.empty());
  auto order = Helper::OrderAsync(client, Order(), "Shop");
  RunUntilDone(order);
  EXPECT_TRUE(order.GetResult()->IsSuccess);
  EXPECT_EQ(log_, (std::vector<std::string>{"I [Shop] wexlo OrderAsync OK: pay_order_number=PO-77"}));
}

TEST_F(HelperTest, AnswersTheClientsResultUnchangedAndNeverCancels) {
  auto fake = std::make_shared<FakeClient>();
  fake->preOrder->ErrorCode = 7;
  fake->preOrder->ErrorMessage = "seven";
  auto pre = Helper::PreOrderAsync(fake, PreOrder(), "T");
  // Pointer equality: the helper hands back the client's own object, not a copy with the same
  // fields.
  EXPECT_EQ(pre.GetResult(), fake->preOrder);
  EXPECT_FALSE(fake->tokenCanBeCanceled);
  fake->order->IsSuccess = true;
  auto noNumber = Order();
  // A missing number must not stop the success line; it is logged as empty text.
  noNumber->pay_order_number.reset();
  auto order = Helper::OrderAsync(fake, noNumber, "T");
  EXPECT_EQ(order.GetResult(), fake->order);
  EXPECT_FALSE(fake->tokenCanBeCanceled);
  EXPECT_EQ(fake->calls, 2);
  EXPECT_EQ(log_, (std::vector<std::string>{"E [T] wexlo PreOrder fail: code=7 msg=seven",
                                            "I [T] wexlo OrderAsync OK: pay_order_number="}));
}

TEST_F(HelperTest, ErrorsOfTheClientReachTheCallerWithoutALine) {
  ShopServer server;
  // The null request raises before anything is sent, hence the server count of 0. The error is
  // kept in the completed task and comes out at GetResult, not at this call.
  auto task = Helper::OrderAsync(Client(server.BaseUrl()), nullptr, "Shop");
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_RAISES(task.GetResult(), Sys::NullReferenceException, "Object reference not set to an instance of an object.");
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(server.Count(), 0);
}

}  // namespace
