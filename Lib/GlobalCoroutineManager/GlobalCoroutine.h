// Pooled handles of routines run on a shared host (or a host the caller names), with
// pause, restart, stop, named handles and timed callbacks.
//
//   auto h = GlobalCoroutine::Get(std::make_shared<Tovra::Routine>(Walk()));
//   h->Finished.Add([](bool manual) { ... });      // the routine ended (manual: stopped)
//   GlobalCoroutine::Get([&](float t) { bar->set_value(t); }, 0.5f, InterpolationType::SmoothStep);
//
// A handle goes back to the pool through Flush, by itself at the end of its routine
// while flushAtFinish is set; the next Get hands it out as new. A running loop keeps its
// handle alive, so a caller may let go of a pooled handle at once. Everything runs on
// the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "GlobalCoroutineManager/GlobalCoroutineState.h"
#include "GlobalCoroutineManager/InterpolationType.h"
#include "ObjPool/IFlushable.h"
#include "Sys/Event.h"
#include "Tovra/Behaviour.h"
#include "Tovra/Routine.h"

class GlobalCoroutine : public BraskCoreLib::ObjPool::IFlushable, public std::enable_shared_from_this<GlobalCoroutine> {
 public:
  using Routine = GlobalCoroutineState::Routine;
  using CallBack = std::function<void(float t)>;
  using FinishedHandler = std::function<void(bool manual)>;

  // When set, the handle goes back to the pool as soon as its loop ends by itself.
  bool flushAtFinish = true;
  // Called when the loop ends by itself; manual is true when Stop, Flush or an override
  // of a named get ended it.
  Sys::Event<bool> Finished;

  // No state: the pool makes its handles so and gives them one.
  GlobalCoroutine();
  // A handle of its own (not from the pool) for `c` on the shared host, started when
  // `autoStart`. Make it with std::make_shared: its first Flush puts it into the pool.
  explicit GlobalCoroutine(Routine c, bool autoStart = true);
  ~GlobalCoroutine() override;
  GlobalCoroutine(const GlobalCoroutine&) = delete;
  GlobalCoroutine& operator=(const GlobalCoroutine&) = delete;

  // The operations below raise Sys::NullReferenceException on a handle without a state.
  bool Running() const;
  bool Paused() const;
  void Start();
  void Pause();
  void Unpause();
  // The loop ends at its next step (after a wait under way) with Finished(true).
  void Stop();
  // The routine starts over at the loop's next step; a timed routine refuses there with
  // Sys::NotSupportedException, which ends its loop.
  void Reset();
  // Ends the loop at once without any Finished; the handle stays with its caller.
  void Destroy();

  bool GetFlushed() override { return m_flushed; }
  void SetFlushed(bool flushed) override { m_flushed = flushed; }
  // Stops the loop (no Finished follows), resets the handle completely (flags, Finished
  // subscribers, flushAtFinish, its name) and gives it back to the pool. A handle that
  // lies in the pool stays there once.
  void Flush() override;

  // A pooled handle for `c` on the shared host, started when `autoStart`: Running is true
  // at once, and c takes its first step on the next frame.
  static std::shared_ptr<GlobalCoroutine> Get(Routine c, bool autoStart = true);
  // The same on `parent`; a host that is inactive, disabled or destroyed starts nothing.
  static std::shared_ptr<GlobalCoroutine> Get(Tovra::Behaviour* parent, Routine c, bool autoStart = true);
  // A timed callback: c(t) once per frame from the next one, t running from 0 to 1 over
  // `totalTime` seconds of game time, with a last call of exactly 1.
  static std::shared_ptr<GlobalCoroutine> Get(CallBack c, float totalTime, bool autoStart = true);
  // The same shaped by a curve: c(f(t)), or c(1 - f(t)) and a last call of 0 when `inverted`.
  static std::shared_ptr<GlobalCoroutine> Get(CallBack c, float totalTime, InterpolationType interpolType,
                                              bool inverted = false, bool autoStart = true);
  // One handle per name: the first get makes it; a later one with `overrideIfExist`
  // restarts the very same routine or replaces a different one, then starts when
  // `autoStart`. A name is forgotten when its handle is flushed. A null `id` raises
  // Sys::ArgumentNullException("id").
  static std::shared_ptr<GlobalCoroutine> Get(Routine c, const std::string& id, bool overrideIfExist = true,
                                              bool autoStart = true);
  static std::shared_ptr<GlobalCoroutine> Get(Routine c, const char* id, bool overrideIfExist = true,
                                              bool autoStart = true);
  static std::shared_ptr<GlobalCoroutine> Get(CallBack c, float totalTime, const std::string& id,
                                              bool overrideIfExist = true, bool autoStart = true);
  static std::shared_ptr<GlobalCoroutine> Get(CallBack c, float totalTime, const char* id, bool overrideIfExist = true,
                                              bool autoStart = true);
  static std::shared_ptr<GlobalCoroutine> Get(CallBack c, float totalTime, const std::string& id,
                                              InterpolationType interpolType, bool inverted = false,
                                              bool overrideIfExist = true, bool autoStart = true);
  static std::shared_ptr<GlobalCoroutine> Get(CallBack c, float totalTime, const char* id,
                                              InterpolationType interpolType, bool inverted = false,
                                              bool overrideIfExist = true, bool autoStart = true);

 private:
  static Tovra::Routine Iterator(CallBack c, float totalTime);
  static Tovra::Routine Iterator(CallBack c, float totalTime, InterpolationType interpolType, bool inverted);
  static Routine Share(Tovra::Routine routine);
  static std::unordered_map<std::string, std::shared_ptr<GlobalCoroutine>>& idStack();

  GlobalCoroutineState& State() const;
  void Subscribe();
  void GlobalCoroutineFinished(bool manual);

  std::shared_ptr<GlobalCoroutineState> _globalCoroutine;
  bool m_flushed = false;
  Sys::Event<bool>::Token hook_ = 0;
  // The name this handle is kept under, while it is.
  std::optional<std::string> id_;
  // Counts the handle's uses, so a hook outlived by a Flush does not flush the next user.
  std::uint64_t use_ = 0;
};
