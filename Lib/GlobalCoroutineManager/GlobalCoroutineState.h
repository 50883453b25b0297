// One routine's state and the loop that steps it on a host component.
//
// The loop (see Start) runs its first step within Start and touches the routine only
// from the next frame on; while it runs it honours Pause, Restart and a routine replaced
// under it, and when the routine ends (or Stop ends it) it calls Finished(stopped).
//
//   auto state = GlobalCoroutineManager::CreateTask(std::make_shared<Tovra::Routine>(Walk()));
//   state->Finished.Add([](bool manual) { ... });
//   state->Start();
//
// Each Start, Destroy and Retire begins a new loop generation: a loop of an earlier
// generation that is still scheduled ends at its next step without calling Finished, so
// two loops never step one state.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "Sys/Event.h"
#include "Tovra/Behaviour.h"
#include "Tovra/Routine.h"

class GlobalCoroutineState : public std::enable_shared_from_this<GlobalCoroutineState> {
 public:
  // A routine shared between the caller and the loop; its identity tells routines apart.
  using Routine = std::shared_ptr<Tovra::Routine>;
  using FinishedHandler = std::function<void(bool manual)>;

 private:
  // What the loop reads at every step comes first, next to the routine, so one cache
  // line holds it.
  bool running = false;
  bool paused = false;
  bool stopped = false;
  bool restart = false;
  // 32 bits keep the state within 128 bytes; an earlier loop lives at most until its
  // next step, far fewer starts than it takes to come round again.
  std::uint32_t generation_ = 0;
  // Moves with every call that asks the loop to act (a stop, pause, restart or new
  // generation): while it stands still, the host may step the routine for the loop.
  std::uint32_t changes_ = 0;

 public:
  // The routine the loop steps; it may be replaced while the loop runs.
  Routine coroutine;
  // Called when the loop ends by itself, with the value of `stopped` (true when Stop ended it).
  Sys::Event<bool> Finished;

  // Make states with Create (or std::make_shared): the loop holds its state.
  GlobalCoroutineState(Routine c, Tovra::Behaviour* parent);
  // A new state in the routines' memory, which the frame walk reads close together.
  static std::shared_ptr<GlobalCoroutineState> Create(Routine c, Tovra::Behaviour* parent);

  bool Running() const { return running; }
  bool Paused() const { return paused; }

  // The host of later starts.
  void SetParent(Tovra::Behaviour* parent);
  // Keeps `owner` (the handle of this state) alive while a loop of this state is
  // scheduled, so a handle that its caller let go still ends and goes back to its pool.
  void SetOwner(std::weak_ptr<void> owner) { owner_ = std::move(owner); }
  // On an active and enabled host: running, not stopped, and a new loop on the host (an
  // earlier loop of this state is stopped). On an inactive, disabled or destroyed host:
  // stopped, not running, and nothing starts.
  void Start();
  // Stopped and not running: the loop ends at its next step with Finished(true).
  void Stop();
  void Pause() {
    paused = true;
    ++changes_;
  }
  void Unpause() { paused = false; }
  // The loop resets its routine at its next step (a routine that cannot start over then
  // raises Sys::NotSupportedException there).
  void Restart() {
    restart = true;
    ++changes_;
  }
  // Stops the loop through the host at once (its release waits when the loop is inside
  // its own step); no Finished follows. The flags stay as they are.
  void Destroy();
  // Ends any loop of this state silently and clears every flag, the host's handle, the
  // Finished subscribers and the routine, for the next user of the state.
  void Retire();

 private:
  class Loop;
  // The loop of one start: a routine written by hand (no coroutine frame of its own).
  static Tovra::Routine CallWrapper(std::shared_ptr<GlobalCoroutineState> self, std::uint32_t generation,
                                    std::shared_ptr<void> owner);
  bool Current(std::uint32_t generation) const { return generation_ == generation; }
  // Ends the recorded loop and begins a new generation.
  void EndLoop();

  Tovra::Coroutine handle;
  Tovra::Ref<Tovra::Behaviour> parent;
  std::weak_ptr<void> owner_;
};
