/*
 * Starts programs for tests and cleans up after them. A one-shot run goes through Sys::Process
 * with captured output and a time limit, while the store server is forked here, because its
 * constructor must read the port from the child's output while the child keeps running. The
 * server's request log and standard error go to its own temporary folder. Each child gets its own
 * process group, so a forced kill also reaches what it started.
 */
#include "KettaProcess.h"

#include "Sys/Exception.h"
#include "Sys/FileDescriptor.h"
#include "Sys/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>
#include <utility>

namespace ketta::test {
namespace {

using Clock = std::chrono::steady_clock;

// The start-up error text spells this limit out as "10 s", so change both together.
constexpr auto kStartTimeout = std::chrono::seconds(10);
constexpr auto kStopGrace = std::chrono::seconds(5);

struct Pipe {
  Sys::FileDescriptor read;
  Sys::FileDescriptor write;
};

std::runtime_error SystemError(const std::string& what) {
  return std::runtime_error(what + ": " + std::strerror(errno));
}

// O_CLOEXEC keeps both ends out of programs started later; a copy made by dup2 loses the flag and
// survives exec.
Pipe MakePipe() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) throw SystemError("pipe2");
  return {Sys::FileDescriptor(fds[0]), Sys::FileDescriptor(fds[1])};
}

// Death by a signal becomes 128 plus its number, as in shells: SIGKILL (9) gives 137.
int ExitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

int Reap(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return ExitCodeOf(status);
}

// Waits for the child until `deadline`; answers its exit code, or nothing when it still runs.
std::optional<int> ReapBefore(pid_t pid, Clock::time_point deadline) {
  // The child is checked before the clock, so even a deadline already past gets one look. With
  // WNOHANG, waitpid answers 0 while the child still runs.
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) return ExitCodeOf(status);
    if (done < 0 && errno != EINTR) return -1;
    if (Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// The negative pid addresses the whole group. It exists by the time Spawn returns, since the child
// calls setpgid before it can exec or exit.
int KillAndReap(pid_t pid) {
  ::kill(-pid, SIGKILL);
  return Reap(pid);
}

// Starts `program` in its own process group with standard input on /dev/null
// and standard output and error on the given descriptors. The child is killed
// when the thread that started it ends.
pid_t Spawn(const std::string& program, const std::vector<std::string>& args, int outFd, int errFd) {
  // Built before the fork, as allocating in the child is not async-signal-safe. argv points into
  // these strings, so the vector must not change once argv is filled.
  std::vector<std::string> storage;
  storage.reserve(args.size() + 1);
  storage.push_back(program);
  storage.insert(storage.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& arg : storage) argv.push_back(arg.data());
  argv.push_back(nullptr);

  Sys::FileDescriptor devNull(::open("/dev/null", O_RDONLY | O_CLOEXEC));
  if (devNull.get() < 0) throw SystemError("open /dev/null");
  // Tells the parent how exec went: success closes the write end and the parent reads end of file,
  // failure sends errno through it.
  Pipe execStatus = MakePipe();
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid < 0) throw SystemError("fork");
  if (pid == 0) {
    // Only async-signal-safe calls from here on.
    ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have died before prctl took effect, and then no death signal would come; a
    // changed parent pid shows that.
    if (::getppid() != parent) ::_exit(127);
    if (::dup2(devNull.get(), 0) < 0 || ::dup2(outFd, 1) < 0 || ::dup2(errFd, 2) < 0) ::_exit(127);
    ::execv(argv[0], argv.data());
    const int error = errno;
    [[maybe_unused]] auto written = ::write(execStatus.write.get(), &error, sizeof error);
    ::_exit(127);
  }
  // While the parent held its own write end, the read below would never see end of file.
  execStatus.write.reset();
  int error = 0;
  ssize_t n;
  do {
    n = ::read(execStatus.read.get(), &error, sizeof error);
  } while (n < 0 && errno == EINTR);
  if (n == static_cast<ssize_t>(sizeof error)) {
    Reap(pid);
    throw std::runtime_error("cannot start " + program + ": " + std::strerror(error));
  }
  return pid;
}

std::string ReadFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Never negative, because poll would take that as no time limit; the cap of one hour keeps the
// value within int.
int RemainingMs(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 1000 * 60 * 60));
}

}  // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         std::chrono::milliseconds timeout) {
  Sys::ProcessStartInfo info;
  info.fileName = program;
  info.arguments = args;
  info.redirectStandardInput = info.redirectStandardOutput = info.redirectStandardError = true;
  info.newProcessGroup = true;  // a timeout kills what the child started too
  std::shared_ptr<Sys::Process> process;
  try {
    process = Sys::Process::Start(info);
  } catch (const Sys::Exception& e) {
    throw std::runtime_error(e.Message());
  }
  // A child that reads its input sees end of file instead of waiting.
  process->CloseStandardInput();
  ProcessResult result;
  if (!process->WaitForExit(timeout)) {
    result.timedOut = true;
    process->Kill();
    // The killed child must be waited for before its exit code and output are read.
    process->WaitForExit();
  }
  result.exitCode = process->ExitCode();
  result.out = process->StandardOutputText();
  result.err = process->StandardErrorText();
  return result;
}

std::string BinPath(const std::string& name) { return std::string(KETTA_BIN_DIR) + "/" + name; }

TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset. mkdtemp replaces the X's in place, so the pattern then holds
  // the real path.
  std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/ketta-test-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) throw SystemError("mkdtemp " + pattern);
  path_ = pattern;
}

TempDir::~TempDir() {
  // The error_code overload reports failure without throwing, which a destructor must not do.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

const std::string& TempDir::Path() const { return path_; }

StoreServer::StoreServer(const std::string& root, const std::vector<std::string>& faults) {
  const std::string errPath = work_.Path() + "/stderr.txt";
  std::vector<std::string> args{"--root", root, "--port", "0", "--log", work_.Path() + "/requests.log"};
  for (const auto& fault : faults) {
    args.push_back("--fault");
    args.push_back(fault);
  }
  Pipe out = MakePipe();
  Sys::FileDescriptor err(::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (err.get() < 0) throw SystemError("open " + errPath);
  const pid_t pid = Spawn(BinPath("ketta-store"), args, out.write.get(), err.get());
  // With the parent's copy closed, the child's exit shows up as end of file in the loop below.
  out.write.reset();
  err.reset();

  // Read up to the end of the announcement line.
  const auto deadline = Clock::now() + kStartTimeout;
  std::string line;
  bool ended = false;
  while (line.find('\n') == std::string::npos) {
    pollfd poll{out.read.get(), POLLIN, 0};
    const int ready = ::poll(&poll, 1, RemainingMs(deadline));
    if (ready < 0 && errno == EINTR) continue;
    // Zero means the deadline passed; `ended` stays false, which selects the "no port" message.
    if (ready <= 0) break;
    char buffer[256];
    const ssize_t n = ::read(out.read.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ended = true;
      break;
    }
    line.append(buffer, static_cast<size_t>(n));
  }

  const std::string prefix = "ketta-store listening on http://127.0.0.1:";
  int port = 0;
  const auto eol = line.find('\n');
  if (eol != std::string::npos && line.compare(0, prefix.size(), prefix) == 0) {
    port = std::atoi(line.c_str() + prefix.size());
  }
  if (port <= 0) {
    // A constructor that throws gets no destructor call, so the child has to be ended here.
    const int code = KillAndReap(pid);
    std::string why = eol != std::string::npos ? "it printed '" + line.substr(0, eol) + "'"
                      : ended                  ? "it ended with exit code " + std::to_string(code)
                                               : "it announced no port within 10 s";
    throw std::runtime_error("ketta-store did not start (" + why + "); its standard error:\n" + ReadFileText(errPath));
  }
  pid_ = pid;
  port_ = port;
}

StoreServer::~StoreServer() { Stop(); }

int StoreServer::Port() const { return port_; }

std::string StoreServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

std::vector<std::string> StoreServer::RequestLog() const {
  std::ifstream in(work_.Path() + "/requests.log", std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

int StoreServer::Stop(int signal) {
  // Makes a second call, such as the destructor's after an explicit Stop, return the stored code.
  // It also keeps -1 from reaching kill, where it would address every process the user may signal.
  if (pid_ < 0) return exitCode_;
  ::kill(pid_, signal);
  auto code = ReapBefore(pid_, Clock::now() + kStopGrace);
  // The first signal goes to the server alone; the whole group is killed only if the grace period
  // runs out.
  exitCode_ = code ? *code : KillAndReap(pid_);
  pid_ = -1;
  return exitCode_;
}

}  // namespace ketta::test
