#include "Tovra/Task.h"

#include <vector>

#include "Tovra/Time.h"

namespace Tovra {
namespace {

struct Parked {
  FrameWait* wait;
  std::coroutine_handle<> task;
};

std::vector<Parked>& ParkedTasks() {
  static auto* parked = new std::vector<Parked>();
  return *parked;
}

}  // namespace

void FrameWait::Park(std::coroutine_handle<> task) { ParkedTasks().push_back({this, task}); }

void TaskScheduler::RunFrame() {
  auto& parked = ParkedTasks();
  if (parked.empty()) return;
  std::vector<Parked> due;
  due.swap(parked);
  std::vector<Parked> still;
  for (const Parked& entry : due) {
    if (entry.wait->Poll()) entry.task.resume();
    else still.push_back(entry);
  }
  // Keep parking order: the waits still pending go before those parked during this step.
  still.insert(still.end(), parked.begin(), parked.end());
  parked.swap(still);
}

int TaskScheduler::waiting() { return static_cast<int>(ParkedTasks().size()); }

Delay::Delay(int milliseconds, Sys::CancellationToken ct) : milliseconds_(milliseconds), ct_(std::move(ct)) {
  if (milliseconds < 0) throw Sys::ArgumentException("The delay must not be negative.", "millisecondsDelay");
}

bool Delay::Poll() {
  if (ct_.IsCancellationRequested()) return true;
  // Game time stands still at a time scale of 0; count real time then so the wait ends.
  elapsedSeconds_ += Time::timeScale() > 0 ? Time::deltaTime() : Time::unscaledDeltaTime();
  return elapsedSeconds_ * 1000.0 >= milliseconds_;
}

}  // namespace Tovra
