// Runs the started routines once per frame, in start order. Engine-internal.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "Tovra/Behaviour.h"
#include "Tovra/Routine.h"
#include "Tovra/Time.h"

namespace Tovra {

class RoutineRunner {
 public:
  RoutineRunner(Behaviour* host, Routine routine, int startFrame);
  ~RoutineRunner();

  // Runs steps until the routine waits on something or ends.
  void Advance();
  // True when the current wait is over (checked once per frame).
  bool Ready() const {
    if (finished_ || !HasTop()) return false;
    switch (wait_) {
      case RoutinePromise::Wait::NextFrame: return true;
      case RoutinePromise::Wait::Seconds: return Time::time() >= resumeAt_;
      case RoutinePromise::Wait::Operation: {
        const auto& operation = TopYield().operation;
        return !operation || operation->isDone();
      }
      case RoutinePromise::Wait::Nested: return false;  // the nested routine runs on top
    }
    return true;
  }
  void Stop();
  bool finished() const { return finished_; }
  // The host while it is alive, else null; no reference count is touched.
  Behaviour* host() const { return hostLife_.expired() || !hostRaw_->IsAlive() ? nullptr : hostRaw_; }
  bool hostedBy(const Behaviour* b) const { return hostRaw_ == b; }
  int startFrame() const { return startFrame_; }

 private:
  void Release();
  // Marks the runner finished, once, and tells the scheduler its list has one to drop.
  void Finish();
  // The innermost routine now goes on: the nested one on top, else the one started.
  void Push(Routine routine);
  void Pop();
  void SetTop(const Routine& routine) {
    top_ = routine.handle();
    topSteps_ = routine.steps();
  }
  bool HasTop() const { return top_ || topSteps_; }
  RoutinePromise& TopYield() const { return topSteps_ ? topSteps_->yielded : top_.promise(); }

  // What the frame walk reads for every runner comes first: behind the reference counts
  // that allocate_shared puts in front, it ends within the first cache line of the block.
  Routine::Handle top_;
  RoutineSteps* topSteps_ = nullptr;
  Behaviour* hostRaw_;
  std::weak_ptr<Object> hostLife_;
  // The top routine's last wait, kept here so a frame wait needs no look into its frame.
  RoutinePromise::Wait wait_ = RoutinePromise::Wait::NextFrame;
  bool finished_ = false;
  bool running_ = false;
  bool stopRequested_ = false;
  int startFrame_;
  float resumeAt_ = 0;
  Routine root_;
  // The routines the root is waiting on, outermost first.
  std::vector<Routine> nested_;
};

class RoutineScheduler {
 public:
  static RoutineScheduler& Instance();

  std::shared_ptr<RoutineRunner> Start(Behaviour* host, Routine routine);
  void StopAll(const Behaviour* host);
  bool AnyRunning(const Behaviour* host) const;
  // Frame loop step: resumes each routine started before this frame whose wait is over.
  void RunFrame();
  // A runner of the list has finished: the next clean-up drops it.
  void NoteFinished() { ++finishedSinceSweep_; }

 private:
  std::vector<std::shared_ptr<RoutineRunner>> runners_;
  // Runners finished since the list was last swept; none means the sweep, a second walk
  // over every runner, has nothing to do.
  std::size_t finishedSinceSweep_ = 0;
  // Frame walks under way: a walk started inside a step leaves the list's clean-up to the outer one.
  int walking_ = 0;
};

}  // namespace Tovra
