// Shared set-up of the web shop client tests: a pristine frame loop with a captured
// engine log, requests with dummy values, and the server-side check of a signature.
#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "Tovra/Md5.h"
#include "Tovra/WebRequest.h"
#include "WexloWeb/WexloWebClient.h"
#include "WexloWeb/WexloWebSdkConfig.h"
#include "WexloWebTestServers.h"

namespace wexlo_test {

using namespace Ketta::Sdk::WexloWeb;

// A key no log line may ever show.
inline const std::string kKey = "KEY-zq81-DUMMY";

inline std::shared_ptr<WexloWebPreOrderRequest> PreOrder() {
  auto r = std::make_shared<WexloWebPreOrderRequest>();
  r->type = -3;
  r->user_id = -9000000000;
  r->account = "acc";
  r->game_player_id = "p1";
  r->game_player_name = "名前";
  r->role_level = "10";
  r->product_id = "gem_01";
  r->title = "A&B \"x\"";
  r->price = "1.99";
  r->pay_amount = "199";
  r->GUID = "g-1";
  return r;
}

inline std::shared_ptr<WexloWebOrderRequest> Order() {
  auto r = std::make_shared<WexloWebOrderRequest>();
  r->type = 2;
  r->user_id = 5;
  r->pay_order_number = "PO-77";
  r->product_id = "gem_01";
  r->game_player_id = "p<1>";
  r->receipt = "r'c&amp;";
  return r;
}

// The signature the service would compute from the body bytes it received: every member
// but "sign" in byte (here: ordinal) key order, numbers as written, HTML-escaped, then the key.
inline bool SignMatches(const std::string& body, const std::string& key = kKey) {
  auto json = nlohmann::json::parse(body);
  std::map<std::string, std::string> fields;
  for (auto& [name, value] : json.items())
    if (name != "sign") fields[name] = value.is_string() ? value.get<std::string>() : value.dump();
  std::string input;
  for (auto& [name, value] : fields) {
    for (char c : value) {
      if (c == '&') input += "&amp;";
      else if (c == '<') input += "&lt;";
      else if (c == '>') input += "&gt;";
      else if (c == '"') input += "&quot;";
      else if (c == '\'') input += "&#039;";
      else input += c;
    }
  }
  input += key;
  auto digest = Tovra::Md5::ComputeHash(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
  return json.value("sign", "") == Tovra::Md5::ToHex(digest);
}

class ClientTest : public EngineTest {
 protected:
  ClientTest() {
    // Short frames, so waits of game time are measured finely.
    loop_ = Tovra::PlayerLoop(Tovra::PlayerLoop::Unpaced(0.02f));
    WexloWebSdkConfig::ServerGroup.reset();
  }
  ~ClientTest() override {
    for (const auto& line : log_) EXPECT_EQ(line.find(kKey), std::string::npos) << line;
    WexloWebSdkConfig::ServerGroup.reset();
  }
  static std::shared_ptr<WexloWebClient> Client(const std::string& url, int timeoutSec = 15,
                                                std::optional<std::string> key = kKey) {
    return std::make_shared<WexloWebClient>(std::make_shared<WexloWebConfig>(url, "game", "0", std::move(key)),
                                            timeoutSec);
  }
  // Runs frames until the task completes, noting the game time at which each new request was seen.
  template <class T>
  void RunRecording(const Tovra::Task<T>& task, const ShopServer& server) {
    for (int i = 0; i < 20000 && !task.IsCompleted(); ++i) {
      loop_.RunFrame();
      while (static_cast<int>(seen_.size()) < server.Count()) seen_.push_back(Tovra::Time::time());
    }
    ASSERT_TRUE(task.IsCompleted());
  }
  // Runs frames until `done` holds (bounded).
  template <class F>
  void FramesUntil(F done) {
    for (int i = 0; i < 20000 && !done(); ++i) loop_.RunFrame();
    ASSERT_TRUE(done());
  }
  std::vector<float> seen_;
};

}  // namespace wexlo_test
