#include "StoreServer.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include "Sys/FileDescriptor.h"

namespace ketta::store {
namespace {

// A stalled request is held until shutdown, but never longer than this.
constexpr auto kStallCap = std::chrono::minutes(10);
// Stalled requests each hold a worker; leave plenty for the rest.
constexpr size_t kWorkerCount = 64;

// Bodies are read and sent in pieces of this size, so a large file is never held whole.
constexpr size_t kPieceSize = size_t{1} << 20;
// The library's own wait for a socket to take more of an answer.
constexpr int kSendTimeoutSeconds = CPPHTTPLIB_WRITE_TIMEOUT_SECOND;

// An open file being served to one answer; closed when the answer is gone.
class OpenFile {
 public:
  // Answers nothing when the file cannot be opened.
  static std::shared_ptr<OpenFile> Open(const std::filesystem::path& path) {
    Sys::FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) return nullptr;
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return nullptr;
    ::posix_fadvise(fd.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
    return std::shared_ptr<OpenFile>(new OpenFile(std::move(fd), static_cast<size_t>(info.st_size)));
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  // The size when it was opened: the length the answer declares.
  size_t Size() const { return size_; }

  // Reads bytes [offset, offset + size) into `out`; false on an error or when the file
  // ended early (it shrank meanwhile).
  bool ReadAt(size_t offset, char* out, size_t size) const {
    while (size > 0) {
      const ssize_t n = ::pread(file_.get(), out, size, static_cast<off_t>(offset));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      out += n;
      offset += static_cast<size_t>(n);
      size -= static_cast<size_t>(n);
    }
    return true;
  }

  // Sends bytes [offset, offset + size) to the socket `sock` from the file itself; false
  // when the file ended early or the socket failed or took nothing for kSendTimeoutSeconds.
  bool SendFile(int sock, size_t offset, size_t size) const {
    const timeval timeout{kSendTimeoutSeconds, 0};
    if (::setsockopt(sock, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout) != 0) return false;
    auto at = static_cast<off_t>(offset);
    while (size > 0) {
      const ssize_t n = ::sendfile(sock, file_.get(), &at, size);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        pollfd writable{sock, POLLOUT, 0};
        if (::poll(&writable, 1, kSendTimeoutSeconds * 1000) > 0) continue;
      }
      if (n <= 0) return false;
      size -= static_cast<size_t>(n);
    }
    return true;
  }

  // Sends bytes [from, to) to `sink`, with the byte at `flipAt` (if among them) inverted.
  bool Send(size_t from, size_t to, httplib::DataSink& sink, size_t flipAt = SIZE_MAX) {
    // One buffer for the whole answer: a fresh piece per call would be mapped and faulted in anew.
    if (from < to && piece_.empty()) piece_.resize(std::min(kPieceSize, size_));
    for (size_t at = from; at < to;) {
      const size_t n = std::min(piece_.size(), to - at);
      if (!ReadAt(at, piece_.data(), n)) return false;
      if (flipAt >= at && flipAt < at + n) piece_[flipAt - at] = static_cast<char>(piece_[flipAt - at] ^ 0xff);
      if (!sink.write(piece_.data(), n)) return false;
      at += n;
    }
    return true;
  }

 private:
  OpenFile(Sys::FileDescriptor fd, size_t size) : file_(std::move(fd)), size_(size) {}
  Sys::FileDescriptor file_;
  size_t size_;
  std::vector<char> piece_;
};

std::string ContentTypeFor(const std::filesystem::path& file) {
  const auto ext = file.extension();
  if (ext == ".txt") return "text/plain";
  if (ext == ".json") return "application/json";
  return "application/octet-stream";
}

bool HasDotDotSegment(const std::string& path) {
  std::istringstream segments(path);
  std::string segment;
  while (std::getline(segments, segment, '/')) {
    if (segment == "..") return true;
  }
  return false;
}

// Control bytes would break the one-line-per-request log.
std::string LoggablePath(const std::string& path) {
  std::string out;
  for (unsigned char c : path) {
    if (c < 0x20 || c == 0x7f) {
      static constexpr char kHex[] = "0123456789ABCDEF";
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

bool IsInside(const std::filesystem::path& root, const std::filesystem::path& file) {
  auto [r, f] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
  return r == root.end() && f != file.end();
}

void SetText(httplib::Response& res, int status, const char* text) {
  res.status = status;
  res.set_content(text, "text/plain");
}

}  // namespace

bool ParseFaultKind(const std::string& text, FaultKind& kind) {
  static const auto* const kinds = new std::map<std::string, FaultKind>{
      {"404", FaultKind::NotFound},      {"500", FaultKind::ServerError},      {"stall", FaultKind::Stall},
      {"truncate", FaultKind::Truncate}, {"stall-body", FaultKind::StallBody}, {"corrupt", FaultKind::Corrupt},
      {"drop", FaultKind::Drop},         {"endless", FaultKind::Endless}};
  const auto it = kinds->find(text);
  if (it == kinds->end()) return false;
  kind = it->second;
  return true;
}

StoreServer::StoreServer(StoreConfig config) : config_(std::move(config)) {
  server_.new_task_queue = [] { return new httplib::ThreadPool(kWorkerCount); };
  // One request per connection: a client that reuses a connection resends a
  // request the server dropped, which would blur the request counts tests rely on.
  server_.set_keep_alive_max_count(1);
  // The library's default shares the port with any other listener (SO_REUSEPORT);
  // a port that is taken must fail to bind instead.
  server_.set_socket_options([](socket_t sock) {
    int yes = 1;
    ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  server_.set_pre_routing_handler(
      [this](const httplib::Request& req, httplib::Response& res) { return OnArrival(req, res); });
  server_.Get("[\\s\\S]*", [this](const httplib::Request& req, httplib::Response& res) { OnGet(req, res); });
}

StoreServer::~StoreServer() { Stop(); }

int StoreServer::Bind(int port) {
  if (port == 0) {
    port_ = server_.bind_to_any_port("127.0.0.1");
  } else {
    port_ = server_.bind_to_port("127.0.0.1", port) ? port : -1;
  }
  return port_;
}

bool StoreServer::Run() {
  runStarted_ = true;
  {
    std::lock_guard lock(stallMutex_);
    if (stopping_) {
      runFinished_ = true;
      return true;
    }
  }
  const bool ok = server_.listen_after_bind();
  runFinished_ = true;
  return ok;
}

void StoreServer::Stop() {
  {
    std::lock_guard lock(stallMutex_);
    if (stopping_) return;
    stopping_ = true;
  }
  stallCv_.notify_all();
  // Run() may not have reached its listener yet, and stopping the listener
  // before it runs has no effect; so stop it once it runs, then wait for Run().
  bool listenerStopped = false;
  while (runStarted_ && !runFinished_) {
    if (!listenerStopped && server_.is_running()) {
      server_.stop();
      listenerStopped = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

httplib::Server::HandlerResponse StoreServer::OnArrival(const httplib::Request& req, httplib::Response& res) {
  WriteLog(req);
  if (req.method != "GET" && req.method != "HEAD") {
    SetText(res, 405, "method not allowed\n");
    res.set_header("Allow", "GET, HEAD");
    return httplib::Server::HandlerResponse::Handled;
  }
  return httplib::Server::HandlerResponse::Unhandled;
}

void StoreServer::OnGet(const httplib::Request& req, httplib::Response& res) {
  const auto fault = config_.faults.find(req.path);
  const bool faulty = fault != config_.faults.end();
  if (faulty) {
    switch (fault->second) {
      case FaultKind::NotFound: return SetText(res, 404, "not found\n");
      case FaultKind::ServerError: return SetText(res, 500, "internal server error\n");
      case FaultKind::Stall: Stall(); return DropConnection(req);
      case FaultKind::Drop: return DropConnection(req);
      case FaultKind::Endless: {
        // A body without a length that never ends, sent as fast as the client takes it,
        // until the client goes away or the server stops.
        auto block = std::make_shared<std::string>(64 * 1024, 'e');
        res.set_chunked_content_provider("application/octet-stream", [this, block](size_t, httplib::DataSink& sink) {
          return !Stopping() && sink.write(block->data(), block->size());
        });
        return;
      }
      case FaultKind::Truncate:
      case FaultKind::StallBody:
      case FaultKind::Corrupt: break;
    }
  }

  std::filesystem::path file;
  const std::shared_ptr<OpenFile> open = ResolveFile(req.path, file) ? OpenFile::Open(file) : nullptr;
  if (!open) return SetText(res, 404, "not found\n");
  const std::string type = ContentTypeFor(file);
  const size_t size = open->Size();

  if (faulty && fault->second == FaultKind::Truncate) {
    // Declares the whole length, sends the first half, then gives up, which
    // makes the server close the connection mid-body.
    res.set_content_provider(size, type, [open](size_t offset, size_t, httplib::DataSink& sink) {
      if (offset == 0) open->Send(0, open->Size() / 2, sink);
      return false;
    });
    return;
  }
  if (faulty && fault->second == FaultKind::StallBody) {
    // Declares the whole length, sends the first half, then holds the connection until
    // shutdown: a client is caught in the middle of a body.
    res.set_content_provider(size, type, [this, open](size_t offset, size_t, httplib::DataSink& sink) {
      if (offset == 0) open->Send(0, open->Size() / 2, sink);
      Stall();
      return false;
    });
    return;
  }
  const bool corrupt = faulty && fault->second == FaultKind::Corrupt;
  // Whole bodies where the library answers a provider differently: it may compress a
  // text body (the documents, all small) for a client that asks, and it misstates the
  // total length in an answer of several ranges. An empty file has no piece to send.
  if (size == 0 || type != "application/octet-stream" || req.ranges.size() > 1) {
    std::string body(size, '\0');
    if (!open->ReadAt(0, body.data(), size)) return SetText(res, 404, "not found\n");
    if (corrupt) {
      if (body.empty()) {
        // An empty file has no byte to alter; one stray byte still breaks its digest.
        body.push_back('\xff');
      } else {
        body[body.size() / 2] = static_cast<char>(body[body.size() / 2] ^ 0xff);
      }
    }
    return res.set_content(body, type);
  }
  // Anything else is sent from the open file, never copied whole: a large intact body
  // straight from the file to the socket, the rest piece by piece.
  if (!corrupt && size >= kPieceSize) {
    if (const int sock = ConnectionSocket(req); sock >= 0) {
      res.set_content_provider(size, type, [open, sock](size_t offset, size_t length, httplib::DataSink&) {
        open->SendFile(sock, offset, length);
        // Every byte went past the library, which then sees an unfinished body and closes
        // the connection, as it closes every connection after one answer.
        return false;
      });
      return;
    }
  }
  const size_t flipAt = corrupt ? size / 2 : SIZE_MAX;
  res.set_content_provider(size, type, [open, flipAt](size_t offset, size_t length, httplib::DataSink& sink) {
    return open->Send(offset, offset + std::min(length, kPieceSize), sink, flipAt);
  });
}

void StoreServer::WriteLog(const httplib::Request& req) {
  if (config_.logFd < 0) return;
  const std::string line = req.method + " " + LoggablePath(req.path) + "\n";
  std::lock_guard lock(logMutex_);
  size_t done = 0;
  while (done < line.size()) {
    const ssize_t n = ::write(config_.logFd, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

bool StoreServer::ResolveFile(const std::string& urlPath, std::filesystem::path& file) const {
  if (urlPath.empty() || urlPath.front() != '/') return false;
  if (urlPath.find('\\') != std::string::npos || urlPath.find('\0') != std::string::npos) return false;
  if (HasDotDotSegment(urlPath)) return false;
  std::error_code ec;
  // canonical() resolves links, so a link leading out of the root is caught below.
  auto resolved = std::filesystem::canonical(config_.root / urlPath.substr(1), ec);
  if (ec || !IsInside(config_.root, resolved)) return false;
  if (!std::filesystem::is_regular_file(resolved, ec)) return false;
  file = std::move(resolved);
  return true;
}

void StoreServer::Stall() {
  std::unique_lock lock(stallMutex_);
  stallCv_.wait_for(lock, kStallCap, [this] { return stopping_; });
}

bool StoreServer::Stopping() {
  std::lock_guard lock(stallMutex_);
  return stopping_;
}

// The library hands a handler no socket, so find the connection's by its peer port.
// Answers -1 when there is none.
int StoreServer::ConnectionSocket(const httplib::Request& req) const {
  DIR* fds = ::opendir("/proc/self/fd");
  if (fds == nullptr) return -1;
  int found = -1;
  while (const dirent* entry = ::readdir(fds)) {
    char* end = nullptr;
    const long fd = std::strtol(entry->d_name, &end, 10);
    if (end == entry->d_name || *end != '\0' || fd == ::dirfd(fds)) continue;
    sockaddr_in local{};
    sockaddr_in peer{};
    socklen_t localLen = sizeof local;
    socklen_t peerLen = sizeof peer;
    if (::getsockname(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&local), &localLen) != 0 ||
        ::getpeername(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&peer), &peerLen) != 0) {
      continue;
    }
    if (local.sin_family == AF_INET && ntohs(local.sin_port) == port_ && ntohs(peer.sin_port) == req.remote_port) {
      found = static_cast<int>(fd);
      break;
    }
  }
  ::closedir(fds);
  return found;
}

// The server library offers no way to leave a request unanswered, so shut the
// connection's socket down; the library then fails to write its answer and closes
// the socket itself.
void StoreServer::DropConnection(const httplib::Request& req) const {
  const int sock = ConnectionSocket(req);
  if (sock >= 0) ::shutdown(sock, SHUT_RDWR);
}

}  // namespace ketta::store
