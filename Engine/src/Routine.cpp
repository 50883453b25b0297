#include "Tovra/Routine.h"

#include "Sys/Exception.h"

namespace Tovra {

Routine Routine::Restartable(std::function<Routine()> make) {
  if (!make) throw Sys::ArgumentNullException("make");
  Routine routine = make();
  routine.remake_ = std::move(make);
  return routine;
}

bool Routine::MoveNext() {
  if (!handle_ || handle_.done()) return false;
  handle_.resume();
  auto& promise = handle_.promise();
  if (promise.error) std::rethrow_exception(std::exchange(promise.error, nullptr));
  return !handle_.done();
}

RoutinePromise& Routine::current() const { return handle_.promise(); }

void Routine::Reset() {
  if (!remake_) throw Sys::NotSupportedException();
  Routine fresh = remake_();
  if (handle_) handle_.destroy();
  handle_ = std::exchange(fresh.handle_, {});
}

}  // namespace Tovra
