// ketta-store: a loopback file server for remote code revisions, with fault injection.
//
//   ketta-store --root DIR [--port N] [--fault URLPATH=KIND]... [--log FILE]
//
// Prints "ketta-store listening on http://127.0.0.1:PORT/" once it accepts
// connections, and stops cleanly on SIGTERM or SIGINT.

#include "StoreServer.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: ketta-store --root DIR [--port N] [--fault URLPATH=KIND]... [--log FILE]\n"
    "  --root DIR            folder whose files are served on 127.0.0.1 (GET and HEAD)\n"
    "  --port N              port to listen on; 0 or absent: a free port\n"
    "  --fault URLPATH=KIND  answer requests for URLPATH with a fault; KIND is one of\n"
    "                        404, 500, stall, truncate, stall-body, corrupt, drop, endless\n"
    "                        (repeatable)\n"
    "  --log FILE            append \"METHOD PATH\" for every request that arrives\n";

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Options {
  ketta::store::StoreConfig config;
  int port = 0;
  bool help = false;
};

int ParsePort(const std::string& text) {
  int port = -1;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (ec != std::errc() || end != text.data() + text.size() || port < 0 || port > 65535) {
    throw UsageError("port '" + text + "' is not a number from 0 to 65535");
  }
  return port;
}

void AddFault(const std::string& spec, ketta::store::StoreConfig& config) {
  // The kind never holds '=', the path may.
  const auto eq = spec.rfind('=');
  if (eq == std::string::npos || eq == 0 || spec.front() != '/') {
    throw UsageError("fault '" + spec + "' is not of the form /URLPATH=KIND");
  }
  const std::string kind = spec.substr(eq + 1);
  ketta::store::FaultKind parsed;
  if (!ketta::store::ParseFaultKind(kind, parsed)) {
    throw UsageError("unknown fault kind '" + kind + "' in '" + spec +
                     "' (expected 404, 500, stall, truncate, stall-body, corrupt or drop)");
  }
  config.faults[spec.substr(0, eq)] = parsed;
}

Options ParseArguments(const std::vector<std::string>& args) {
  Options options;
  std::optional<std::string> root;
  std::optional<std::string> port;
  std::optional<std::string> log;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      options.help = true;
      return options;
    }
    if (arg != "--root" && arg != "--port" && arg != "--fault" && arg != "--log") {
      throw UsageError("unknown option '" + arg + "'");
    }
    if (i + 1 >= args.size()) throw UsageError("option " + arg + " needs a value");
    const std::string& value = args[++i];
    if (arg == "--fault") {
      AddFault(value, options.config);
      continue;
    }
    auto& slot = arg == "--root" ? root : arg == "--port" ? port : log;
    if (slot) throw UsageError("option " + arg + " is given twice");
    slot = value;
  }

  if (!root) throw UsageError("option --root is required");
  std::error_code ec;
  if (!std::filesystem::is_directory(*root, ec)) throw UsageError("root '" + *root + "' is not a directory");
  options.config.root = std::filesystem::canonical(*root, ec);
  if (ec) throw UsageError("root '" + *root + "' cannot be resolved: " + ec.message());
  if (port) options.port = ParsePort(*port);
  if (log) {
    options.config.logFd = ::open(log->c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (options.config.logFd < 0) {
      throw UsageError("log file '" + *log + "' cannot be opened: " + std::strerror(errno));
    }
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  try {
    options = ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const UsageError& e) {
    // Messages on stderr come before a failing exit, which tells the failure when they cannot.
    (void)std::fprintf(stderr, "ketta-store: %s\n%s", e.what(), kUsage);
    return 2;
  }
  if (options.help) {
    return std::fputs(kUsage, stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
  }

  // Clients hang up on purpose in fault tests; a write to them must fail, not kill us.
  // It fails only for a signal that does not exist.
  (void)::signal(SIGPIPE, SIG_IGN);
  // Stop signals are taken by one waiting thread; every other thread (the
  // server's workers included) inherits the blocked mask.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  ketta::store::StoreServer server(options.config);
  const int port = server.Bind(options.port);
  if (port < 0) {
    (void)std::fprintf(stderr, "ketta-store: cannot listen on 127.0.0.1:%d\n", options.port);
    return 1;
  }
  // Whoever started the store learns its port from this line; a store nobody can find must not run.
  if (std::printf("ketta-store listening on http://127.0.0.1:%d/\n", port) < 0 || std::fflush(stdout) != 0) {
    (void)std::fprintf(stderr, "ketta-store: cannot write the listening line\n");
    return 1;
  }

  std::thread waiter([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.Stop();
  });
  const bool ok = server.Run();
  // Run() also ends when the listener fails; wake the waiter then.
  // A wake-up, not an end: every thread blocks SIGTERM and the waiter takes it in sigwait.
  pthread_kill(waiter.native_handle(), SIGTERM);  // NOLINT(bugprone-bad-signal-to-kill-thread): see above
  waiter.join();
  if (!ok) (void)std::fprintf(stderr, "ketta-store: the listener failed\n");
  return ok ? 0 : 1;
}
