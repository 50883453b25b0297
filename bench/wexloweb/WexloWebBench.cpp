// The web shop client beside plain peers, with the ratios printed at the end:
// - the signed request body (signature and hand-written JSON) against a plain
//   nlohmann dump of the same fields (no signature, nlohmann's own member order);
// - a thousand sequential pre-orders through the client and the frame loop against a
//   thousand raw libcurl posts of the same body to the same loopback server.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <map>
#include <thread>

#include "RatioReporter.h"
#include "Tovra/Debug.h"
#include "Tovra/PlayerLoop.h"
#include "WexloWeb/WexloWebClient.h"
#include "WexloWeb/WexloWebSdkConfig.h"

namespace {

using namespace Ketta::Sdk::WexloWeb;

// Times two pairs of benchmarks and prints one ratio for each pair. The body pair serializes the
// sample fields below; the call pair posts to one HTTP server on a thread of this process, which
// gives every POST the same fixed answer. Whichever call benchmark runs first creates that server,
// and later runs and rounds reuse it. The ratios are looked up by benchmark name, so the names in
// main must match the registered ones.
WexloWebSign::Fields Fields() {
  return {{"type", "1"},
          {"user_id", "9000000001"},
          {"account", "account-0001"},
          {"game_player_id", "p1"},
          {"game_player_name", "플레이어"},
          {"role_level", "10"},
          {"product_id", "gem_01"},
          {"title", "Gem pack \"A\" & more"},
          {"price", "1.99"},
          {"pay_amount", "199"},
          {"GUID", "0f8fad5b-d9cb-469f-a165-70867728950e"},
          {"extend", "e"}};
}

void BM_SignedBody(benchmark::State& state) {
  const auto fields = Fields();
  for (auto _ : state) {
    std::string sign = WexloWebSign::Compute(fields, std::optional<std::string>("dummy-access-key"));
    benchmark::DoNotOptimize(WexloWebClient::SerializeJson(fields, sign));
  }
}
BENCHMARK(BM_SignedBody);

void BM_NlohmannDump(benchmark::State& state) {
  std::map<std::string, std::string> fields;
  // A field may hold no value; here it becomes an empty string, since the map stores plain
  // strings.
  for (const auto& [k, v] : Fields()) fields[k] = v.value_or("");
  for (auto _ : state) {
    // Built inside the loop, so the time covers turning the map into a JSON object as well as
    // dumping it.
    nlohmann::json json(fields);
    benchmark::DoNotOptimize(json.dump());
  }
}
BENCHMARK(BM_NlohmannDump);

const char* kAnswer =
    R"({"code":200,"msg":"ok","data":{"user_id":1,"order_id":"O","pay_order_number":"P","extend":""}})";

struct Server {
  Server() {
    // Without it a reply written in two parts waits for a delayed acknowledgement.
    server.set_tcp_nodelay(true);
    // One connection for the whole run, as a long-lived client has.
    server.set_keep_alive_max_count(1000000);
    server.Post(".*",
                [](const httplib::Request&, httplib::Response& res) { res.set_content(kAnswer, "application/json"); });
    // Binding comes before the thread starts, so the port is known by then. The wait below keeps
    // the constructor from returning before the server is running.
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~Server() {
    // The thread sits in listen_after_bind until the server is stopped, so joining first would
    // wait forever.
    server.stop();
    thread.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }
  httplib::Server server;
  int port = 0;
  std::thread thread;
};

Server& SharedServer() {
  // Created on the first call and never deleted, so the server listens until the process ends and
  // both call benchmarks see the same port.
  static auto* server = new Server();
  return *server;
}

void BM_ClientCalls(benchmark::State& state) {
  WexloWebSdkConfig::ServerGroup.emplace("LIVE");  // no trace line per call
  auto client = std::make_shared<WexloWebClient>(
      std::make_shared<WexloWebConfig>(SharedServer().Url(), "game", "0", "dummy-access-key"));
  auto request = std::make_shared<WexloWebPreOrderRequest>();
  request->type = 1;
  request->user_id = 9000000001;
  request->title = "Gem pack";
  request->price = "1.99";
  Tovra::PlayerLoop loop(Tovra::PlayerLoop::Unpaced(1.0f / 60));
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      // The calls are strictly sequential: frames run on this thread until the task completes, and
      // only then does the next order start.
      auto task = client->PreOrderAsync(request, {});
      while (!task.IsCompleted()) loop.RunFrame();
      if (!task.GetResult()->IsSuccess) state.SkipWithError("call failed");
    }
  }
}
// One iteration is 1000 calls, so 250 ms in the table means 0.25 ms a call. A fixed iteration
// count adds "/iterations:3" to the reported name.
BENCHMARK(BM_ClientCalls)->Unit(benchmark::kMillisecond)->Iterations(3);

// libcurl may deliver one answer in several pieces, hence the append. Returning anything but the
// full byte count would abort the transfer.
size_t Collect(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

void BM_RawCurlPosts(benchmark::State& state) {
  const std::string url = SharedServer().Url() + "/sdk/channel/pre";
  auto fields = Fields();
  // The body is built once, ahead of the loop, so only the post and the parsing of its answer are
  // timed.
  const std::string body = WexloWebClient::SerializeJson(fields, WexloWebSign::Compute(fields, std::nullopt));
  // One handle serves all the posts, which lets libcurl keep its connection open between them.
  CURL* easy = curl_easy_init();
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
  std::string answer;
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  // libcurl keeps only the pointer, so `body` must outlive the last post.
  curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.c_str());
  curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT, 15L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Collect);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &answer);
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      // Collect appends, so without this the second parse would meet two JSON documents in a row
      // and throw.
      answer.clear();
      if (curl_easy_perform(easy) != CURLE_OK) state.SkipWithError("post failed");
      benchmark::DoNotOptimize(nlohmann::json::parse(answer));
    }
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(easy);
}
BENCHMARK(BM_RawCurlPosts)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  Tovra::Debug::SetSink({});
  return RunWithRatios(argc, argv, [](const RatioReporter& reporter) {
    reporter.PrintRatio("BM_SignedBody", "BM_NlohmannDump");
    // Without the suffix PrintRatio would find no times and print nothing.
    reporter.PrintRatio("BM_ClientCalls/iterations:3", "BM_RawCurlPosts/iterations:3");
  });
}
