// StoreServer: serves the files under one folder on 127.0.0.1 and answers
// chosen paths with a fault, so clients can be tested against a real store.
//
//   StoreServer server(config);
//   int port = server.Bind(0);     // a free port
//   std::thread t([&] { server.Run(); });
//   ...
//   server.Stop();                 // releases stalled requests; Run() returns
#pragma once

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>

namespace ketta::store {

enum class FaultKind { NotFound, ServerError, Stall, Truncate, StallBody, Corrupt, Drop, Endless };

// Answers the kind for "404", "500", "stall", "truncate", "stall-body", "corrupt", "drop",
// "endless"; false for anything else.
bool ParseFaultKind(const std::string& text, FaultKind& kind);

struct StoreConfig {
  std::filesystem::path root;               // an existing folder
  std::map<std::string, FaultKind> faults;  // request path (decoded) -> fault
  int logFd = -1;                           // request log, opened for append; -1: none
};

class StoreServer {
 public:
  explicit StoreServer(StoreConfig config);
  ~StoreServer();
  StoreServer(const StoreServer&) = delete;
  StoreServer& operator=(const StoreServer&) = delete;

  // Binds 127.0.0.1:port (0: a free port). Answers the bound port, or -1 when binding fails.
  int Bind(int port);
  // Accepts and serves requests until Stop(). Answers false when the listener failed.
  bool Run();
  // Thread-safe and idempotent: releases stalled requests and makes Run() return.
  void Stop();

 private:
  httplib::Server::HandlerResponse OnArrival(const httplib::Request& req, httplib::Response& res);
  void OnGet(const httplib::Request& req, httplib::Response& res);
  void WriteLog(const httplib::Request& req);
  bool ResolveFile(const std::string& urlPath, std::filesystem::path& file) const;
  void Stall();
  bool Stopping();
  int ConnectionSocket(const httplib::Request& req) const;
  void DropConnection(const httplib::Request& req) const;

  StoreConfig config_;
  httplib::Server server_;
  int port_ = -1;
  std::mutex logMutex_;
  std::mutex stallMutex_;
  std::condition_variable stallCv_;
  bool stopping_ = false;
  std::atomic<bool> runStarted_{false};
  std::atomic<bool> runFinished_{false};
};

}  // namespace ketta::store
