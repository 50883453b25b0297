#include "Sys/Process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <utility>

#include "Sys/Exception.h"
#include "Sys/FileDescriptor.h"

extern char** environ;

namespace Sys {
namespace {

constexpr std::size_t kChunk = std::size_t{64} * 1024;

struct Pipe {
  FileDescriptor read;
  FileDescriptor write;
};

// Both ends close on exec; the child gets its end by dup2, which clears the flag.
Pipe MakePipe() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) throw Exception(std::string("Could not create a pipe. ") + std::strerror(errno));
  return {FileDescriptor(fds[0]), FileDescriptor(fds[1])};
}

// The start's failure, with the system's text for `error`.
[[noreturn]] void RaiseStartFailure(const ProcessStartInfo& info, int error) {
  std::error_code ignored;
  const std::string directory =
      info.workingDirectory ? *info.workingDirectory : std::filesystem::current_path(ignored).string();
  throw Exception("An error occurred trying to start process '" + info.fileName + "' with working directory '" +
                  directory + "'. " + std::strerror(error));
}

// posix_spawn's file actions and attributes for `info`, every set-up call checked;
// both are destroyed on every way out.
class SpawnSetup {
 public:
  SpawnSetup(const ProcessStartInfo& info, const Pipe& in, const Pipe& out, const Pipe& err) : info_(info) {
    Check(posix_spawn_file_actions_init(&actions_));
    actionsMade_ = true;
    Check(posix_spawnattr_init(&attributes_));
    attributesMade_ = true;
    if (in.read) Check(posix_spawn_file_actions_adddup2(&actions_, in.read.get(), 0));
    if (out.write) Check(posix_spawn_file_actions_adddup2(&actions_, out.write.get(), 1));
    if (err.write) Check(posix_spawn_file_actions_adddup2(&actions_, err.write.get(), 2));
    if (info.workingDirectory) Check(posix_spawn_file_actions_addchdir_np(&actions_, info.workingDirectory->c_str()));

    sigset_t defaults, empty;
    sigemptyset(&empty);
    sigemptyset(&defaults);
    for (int signal : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD, SIGUSR1, SIGUSR2, SIGALRM})
      sigaddset(&defaults, signal);
    short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
    if (info.newProcessGroup) {
      flags |= POSIX_SPAWN_SETPGROUP;
      Check(posix_spawnattr_setpgroup(&attributes_, 0));
    }
    Check(posix_spawnattr_setflags(&attributes_, flags));
    Check(posix_spawnattr_setsigdefault(&attributes_, &defaults));
    Check(posix_spawnattr_setsigmask(&attributes_, &empty));
  }
  ~SpawnSetup() {
    if (actionsMade_) posix_spawn_file_actions_destroy(&actions_);
    if (attributesMade_) posix_spawnattr_destroy(&attributes_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  const posix_spawn_file_actions_t* actions() const { return &actions_; }
  const posix_spawnattr_t* attributes() const { return &attributes_; }

 private:
  void Check(int result) const {
    if (result != 0) RaiseStartFailure(info_, result);
  }

  const ProcessStartInfo& info_;
  posix_spawn_file_actions_t actions_{};
  posix_spawnattr_t attributes_{};
  bool actionsMade_ = false;
  bool attributesMade_ = false;
};

int ExitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

// One redirected output stream and what becomes of its bytes.
struct Stream {
  FileDescriptor fd;
  DataReceived onLine;
  std::string text;  // collected whole when there is no callback
  bool redirected = false;
  bool ended = false;
};

// Writes everything, with SIGPIPE blocked on this thread: a reader that has gone
// shows as EPIPE, and the signal it raised is taken back unless one was already pending.
bool WriteAll(int fd, std::string_view data, int& error) {
  sigset_t pipeOnly, previous, pending;
  sigemptyset(&pipeOnly);
  sigaddset(&pipeOnly, SIGPIPE);
  sigpending(&pending);
  const bool wasPending = sigismember(&pending, SIGPIPE) == 1;
  pthread_sigmask(SIG_BLOCK, &pipeOnly, &previous);
  error = 0;
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  if (error == EPIPE && !wasPending) {
    const timespec zero{0, 0};
    while (sigtimedwait(&pipeOnly, nullptr, &zero) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return error == 0;
}

}  // namespace

struct Process::State {
  pid_t pid = -1;
  bool group = false;
  std::function<void()> exited;
  FileDescriptor input;
  Stream output;
  Stream error;
  // Joined by the waiter, or by Abandon when the start fails.
  std::thread outputReader;
  std::thread errorReader;

  mutable std::mutex mutex;
  std::condition_variable changed;
  std::mutex inputMutex;
  bool reaped = false;  // the exit status is known and the pid is released
  bool done = false;    // reaped and both streams ended
  int exitCode = -1;

  void Read(Stream& stream) {
    std::string pending;                             // the start of a line that continues in the next chunk
    std::optional<std::string> line(std::in_place);  // reused, so lines cost no allocation once warm
    auto deliver = [&](const char* data, std::size_t length) {
      if (length > 0 && data[length - 1] == '\r') --length;
      line->assign(data, length);
      stream.onLine(line);
    };
    std::vector<char> buffer(kChunk);
    for (;;) {
      const ssize_t n = ::read(stream.fd.get(), buffer.data(), buffer.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      const auto size = static_cast<std::size_t>(n);
      if (!stream.onLine) {
        std::lock_guard lock(mutex);
        stream.text.append(buffer.data(), size);
        continue;
      }
      std::size_t start = 0;
      while (const void* found = std::memchr(buffer.data() + start, '\n', size - start)) {
        const auto end = static_cast<std::size_t>(static_cast<const char*>(found) - buffer.data());
        if (pending.empty()) {
          deliver(buffer.data() + start, end - start);
        } else {
          pending.append(buffer.data() + start, end - start);
          deliver(pending.data(), pending.size());
          pending.clear();
        }
        start = end + 1;
      }
      pending.append(buffer.data() + start, size - start);
    }
    if (stream.onLine) {
      if (!pending.empty()) deliver(pending.data(), pending.size());
      stream.onLine(std::nullopt);
    }
    stream.fd.reset();
    std::lock_guard lock(mutex);
    stream.ended = true;
    changed.notify_all();
  }

  // Waits for the child without releasing its pid, so Kill can never reach another process.
  void Reap() {
    siginfo_t info{};
    while (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
    }
    std::lock_guard lock(mutex);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    exitCode = ExitCodeOf(status);
    reaped = true;
    changed.notify_all();
  }

  void JoinReaders() {
    if (outputReader.joinable()) outputReader.join();
    if (errorReader.joinable()) errorReader.join();
  }

  // Undoes a start that failed after the child began: ends and reaps the child, lets
  // the readers that started see their streams end, and closes every pipe end of ours.
  void Abandon() {
    input.reset();
    ::kill(group ? -pid : pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    JoinReaders();
    output.fd.reset();
    error.fd.reset();
  }

  std::string CollectedText(Stream& stream) {
    std::unique_lock lock(mutex);
    if (stream.onLine || !stream.redirected)
      throw InvalidOperationException("The stream was not redirected or is read in lines.");
    changed.wait(lock, [&] { return stream.ended; });
    return stream.text;
  }
};

std::shared_ptr<Process> Process::Start(const ProcessStartInfo& info) {
  auto state = std::make_shared<State>();
  state->group = info.newProcessGroup;
  state->exited = info.exited;
  state->output.onLine = info.outputDataReceived;
  state->error.onLine = info.errorDataReceived;

  // Every descriptor and the spawn set-up are owned, so any failure up to the spawn
  // leaves nothing open.
  Pipe in, out, err;
  if (info.redirectStandardInput) in = MakePipe();
  if (info.redirectStandardOutput) out = MakePipe();
  if (info.redirectStandardError) err = MakePipe();

  std::vector<std::string> storage;
  storage.reserve(info.arguments.size() + 1);
  storage.push_back(info.fileName);
  storage.insert(storage.end(), info.arguments.begin(), info.arguments.end());
  std::vector<char*> argv;
  for (auto& argument : storage) argv.push_back(argument.data());
  argv.push_back(nullptr);

  {
    const SpawnSetup setup(info, in, out, err);
    const bool search = info.fileName.find('/') == std::string::npos;
    const int result = (search ? ::posix_spawnp : ::posix_spawn)(&state->pid, info.fileName.c_str(), setup.actions(),
                                                                 setup.attributes(), argv.data(), environ);
    if (result != 0) RaiseStartFailure(info, result);
  }
  // The child's ends are the child's now.
  in.read.reset();
  out.write.reset();
  err.write.reset();
  state->input = std::move(in.write);
  state->output.fd = std::move(out.read);
  state->error.fd = std::move(err.read);
  state->output.redirected = state->output.fd.valid();
  state->error.redirected = state->error.fd.valid();

  // The child runs: should a thread not start, Abandon is the one way back.
  try {
    if (state->output.fd) state->outputReader = std::thread([state] { state->Read(state->output); });
    if (state->error.fd) state->errorReader = std::thread([state] { state->Read(state->error); });
    auto process = std::shared_ptr<Process>(new Process(state));
    process->waiter_ = std::thread([state] {
      state->Reap();
      state->JoinReaders();
      {
        std::lock_guard lock(state->mutex);
        state->done = true;
        state->changed.notify_all();
      }
      if (state->exited) state->exited();
    });
    return process;
  } catch (...) {
    state->Abandon();
    try {
      throw;
    } catch (const std::system_error& e) {
      RaiseStartFailure(info, e.code().value());
    }
  }
}

Process::Process(std::shared_ptr<State> state) : state_(std::move(state)) {}

Process::~Process() {
  CloseStandardInput();
  if (!waiter_.joinable()) return;
  bool done;
  {
    std::lock_guard lock(state_->mutex);
    done = state_->done;
  }
  // A child still running keeps its threads; they end with it.
  if (done && waiter_.get_id() != std::this_thread::get_id()) {
    waiter_.join();
  } else {
    waiter_.detach();
  }
}

pid_t Process::Id() const { return state_->pid; }

bool Process::WriteStandardInput(std::string_view text) {
  std::lock_guard lock(state_->inputMutex);
  if (!state_->input) throw InvalidOperationException("StandardIn has not been redirected.");
  int error = 0;
  if (WriteAll(state_->input.get(), text, error)) return true;
  if (error != EPIPE) throw IOException(std::strerror(error));
  state_->input.reset();
  return false;
}

void Process::CloseStandardInput() {
  std::lock_guard lock(state_->inputMutex);
  state_->input.reset();
}

void Process::WaitForExit() {
  std::unique_lock lock(state_->mutex);
  state_->changed.wait(lock, [&] { return state_->done; });
}

bool Process::WaitForExit(std::chrono::milliseconds timeout) {
  std::unique_lock lock(state_->mutex);
  return state_->changed.wait_for(lock, timeout, [&] { return state_->done; });
}

bool Process::HasExited() const {
  std::lock_guard lock(state_->mutex);
  return state_->reaped;
}

int Process::ExitCode() const {
  std::lock_guard lock(state_->mutex);
  if (!state_->reaped)
    throw InvalidOperationException("Process must exit before requested information can be determined.");
  return state_->exitCode;
}

void Process::Kill(int signal) {
  std::lock_guard lock(state_->mutex);
  if (!state_->reaped) ::kill(state_->group ? -state_->pid : state_->pid, signal);
}

std::string Process::StandardOutputText() { return state_->CollectedText(state_->output); }

std::string Process::StandardErrorText() { return state_->CollectedText(state_->error); }

}  // namespace Sys
