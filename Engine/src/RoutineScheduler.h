// Runs the started routines once per frame, in start order. Engine-internal.
#pragma once

#include <memory>
#include <vector>

#include "Tovra/Behaviour.h"
#include "Tovra/Routine.h"

namespace Tovra {

class RoutineRunner {
 public:
  RoutineRunner(Behaviour* host, Routine routine, int startFrame);
  ~RoutineRunner();

  // Runs steps until the routine waits on something or ends.
  void Advance();
  // True when the current wait is over (checked once per frame).
  bool Ready() const;
  void Stop();
  bool finished() const { return finished_; }
  Behaviour* host() const { return host_.get(); }
  bool hostedBy(const Behaviour* b) const { return hostRaw_ == b; }
  int startFrame() const { return startFrame_; }

 private:
  void Release();
  Ref<Behaviour> host_;
  const Behaviour* hostRaw_;
  std::vector<Routine> stack_;
  int startFrame_;
  float resumeAt_ = 0;
  bool finished_ = false;
  bool running_ = false;
  bool stopRequested_ = false;
};

class RoutineScheduler {
 public:
  static RoutineScheduler& Instance();

  std::shared_ptr<RoutineRunner> Start(Behaviour* host, Routine routine);
  void StopAll(const Behaviour* host);
  bool AnyRunning(const Behaviour* host) const;
  // Frame loop step: resumes each routine started before this frame whose wait is over.
  void RunFrame();

 private:
  std::vector<std::shared_ptr<RoutineRunner>> runners_;
};

}  // namespace Tovra
