// Loopback servers for the web shop tests, on 127.0.0.1 at ports chosen at run time.
//
// ShopServer (cpp-httplib) records every POST (path, headers, body bytes, arrival
// order) and answers from a script: each answer is used once, in order, and the last
// one stays for the requests after it. An answer may hold the reply until the test
// releases it. RawListener speaks bytes instead of HTTP, for broken answers.
#pragma once

#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace wexlo_test {

struct Answer {
  int status = 200;
  std::string body;
  bool hold = false;  // waits until Release() (or the server stops) before replying
};

struct Received {
  std::string path;
  std::string body;
  std::string contentType;
  std::size_t contentTypeHeaders = 0;
};

class ShopServer {
 public:
  explicit ShopServer(std::vector<Answer> script = {{200, R"({"code":200})"}}) : script_(script.begin(), script.end()) {
    server_.set_keep_alive_max_count(1);
    server_.Post(".*", [this](const httplib::Request& req, httplib::Response& res) { Serve(req, res); });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // A stop before the server listens would be lost.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~ShopServer() {
    Release();
    server_.stop();
    thread_.join();
  }
  ShopServer(const ShopServer&) = delete;
  ShopServer& operator=(const ShopServer&) = delete;

  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int Port() const { return port_; }
  int Count() const { return count_.load(); }
  std::vector<Received> Requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
  }
  // Lets every held answer go.
  void Release() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      released_ = true;
    }
    wake_.notify_all();
  }

 private:
  void Serve(const httplib::Request& req, httplib::Response& res) {
    Answer answer;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      received_.push_back(
          {req.path, req.body, req.get_header_value("Content-Type"), req.get_header_value_count("Content-Type")});
      answer = script_.front();
      if (script_.size() > 1) script_.pop_front();
      ++count_;
      if (answer.hold) wake_.wait(lock, [this] { return released_; });
    }
    res.status = answer.status;
    res.set_content(answer.body, "application/json");
  }

  httplib::Server server_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Answer> script_;
  std::vector<Received> received_;
  std::atomic<int> count_{0};
  bool released_ = false;
  int port_ = 0;
  std::thread thread_;
};

// Accepts connections, reads the request, then behaves as told.
class RawListener {
 public:
  enum class Mode {
    Hang,      // never answers
    Drip,      // a status line and headers, then one body byte every 200 ms
    Truncate,  // a Content-Length of 100 and 5 bytes, then closes
    Garbage,   // bytes that are no HTTP at all, then closes
    Endless,   // a status line and headers without a length, then body bytes as fast as taken
  };

  explicit RawListener(Mode mode) : mode_(mode) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd_, 16);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Run(); });
  }
  ~RawListener() {
    stop_ = true;
    thread_.join();
    for (int c : clients_) ::close(c);
    ::close(fd_);
  }
  RawListener(const RawListener&) = delete;
  RawListener& operator=(const RawListener&) = delete;

  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int Accepted() const { return accepted_.load(); }
  // Body bytes sent to Endless clients so far.
  std::size_t Sent() const { return sent_.load(); }

 private:
  void Run() {
    std::vector<int> dripping;
    auto lastDrip = std::chrono::steady_clock::now();
    const std::string block(256 * 1024, 'x');
    while (!stop_) {
      // Endless clients are fed until their socket is full or they have gone.
      for (auto it = endless_.begin(); it != endless_.end();) {
        ssize_t n;
        while ((n = ::send(*it, block.data(), block.size(), MSG_NOSIGNAL | MSG_DONTWAIT)) > 0)
          sent_ += static_cast<std::size_t>(n);
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) it = endless_.erase(it);
        else ++it;
      }
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, endless_.empty() ? 20 : 0) > 0) {
        int c = ::accept(fd_, nullptr, nullptr);
        if (c >= 0) {
          ++accepted_;
          char buffer[4096];
          ::recv(c, buffer, sizeof buffer, 0);
          Answer(c, dripping);
        }
      }
      if (std::chrono::steady_clock::now() - lastDrip > std::chrono::milliseconds(200)) {
        lastDrip = std::chrono::steady_clock::now();
        for (int c : dripping) ::send(c, "x", 1, MSG_NOSIGNAL);
      }
    }
  }
  void Answer(int c, std::vector<int>& dripping) {
    auto say = [c](const std::string& s) { ::send(c, s.data(), s.size(), MSG_NOSIGNAL); };
    switch (mode_) {
      case Mode::Hang: clients_.push_back(c); return;
      case Mode::Drip:
        say("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
        dripping.push_back(c);
        clients_.push_back(c);
        return;
      case Mode::Truncate:
        say("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"co");
        ::close(c);
        return;
      case Mode::Garbage:
        say("\x01\x02 this is not http\r\n\r\n");
        ::close(c);
        return;
      case Mode::Endless:
        say("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n");
        endless_.push_back(c);
        clients_.push_back(c);
        return;
    }
  }

  Mode mode_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> accepted_{0};
  std::atomic<std::size_t> sent_{0};
  std::vector<int> clients_;
  std::vector<int> endless_;
  std::thread thread_;
};

}  // namespace wexlo_test
