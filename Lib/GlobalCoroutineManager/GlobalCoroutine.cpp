#include "GlobalCoroutineManager/GlobalCoroutine.h"

#include <algorithm>
#include <utility>

#include "GlobalCoroutineManager/GlobalCoroutineManager.h"
#include "ObjPool/ObjPool.h"
#include "Sys/Exception.h"
#include "Tovra/RoutineMemory.h"
#include "Tovra/Time.h"

using BraskCoreLib::ObjPool::ObjPool;

namespace {

std::string NamedId(const char* id) {
  if (id == nullptr) throw Sys::ArgumentNullException("id");
  return id;
}

}  // namespace

// A timed routine, written by hand: its first step fixes the end, and each step calls back
// with the progress (shaped by the curve when it has one) and waits a frame, until the
// last call with the end value.
class GlobalCoroutine::Timed final : public Tovra::RoutineSteps {
 public:
  Timed(CallBack c, float totalTime, std::optional<InterpolationType> curve, bool inverted)
      : c_(std::move(c)), totalTime_(totalTime), curve_(curve), inverted_(inverted) {}

  bool Step() override {
    const float now = Tovra::Time::time();
    if (!started_) {
      // Every step calls back, the first included: a missing callback fails there.
      if (!c_) throw Sys::NullReferenceException();
      started_ = true;
      end_ = now + totalTime_;
    }
    if (!(end_ > now)) {
      c_(inverted_ ? 0.0f : 1.0f);
      return false;
    }
    const float v = 1.0f - (end_ - now) / totalTime_;
    if (curve_) {
      // Rounding can put the first progress a hair below 0, where some curves have no value.
      const float f = Interpolate(*curve_, std::clamp(v, 0.0f, 1.0f));
      c_(inverted_ ? 1.0f - f : f);
    } else {
      c_(v);
    }
    yielded.yield_value(nullptr);
    return true;
  }

 private:
  CallBack c_;
  float totalTime_;
  float end_ = 0;
  std::optional<InterpolationType> curve_;
  bool inverted_;
  bool started_ = false;
};

GlobalCoroutine::GlobalCoroutine() = default;

GlobalCoroutine::GlobalCoroutine(Routine c, bool autoStart)
    : _globalCoroutine(GlobalCoroutineManager::CreateTask(std::move(c))) {
  Subscribe();
  if (autoStart) _globalCoroutine->Start();
}

GlobalCoroutine::~GlobalCoroutine() {
  // The loop may outlive the handle: it must not call back into it.
  if (_globalCoroutine && hook_ != 0) _globalCoroutine->Finished.Remove(hook_);
}

GlobalCoroutineState& GlobalCoroutine::State() const {
  if (!_globalCoroutine) throw Sys::NullReferenceException();
  return *_globalCoroutine;
}

bool GlobalCoroutine::Running() const { return State().Running(); }
bool GlobalCoroutine::Paused() const { return State().Paused(); }
void GlobalCoroutine::Start() { State().Start(); }
void GlobalCoroutine::Pause() { State().Pause(); }
void GlobalCoroutine::Unpause() { State().Unpause(); }
void GlobalCoroutine::Stop() { State().Stop(); }
void GlobalCoroutine::Reset() { State().Restart(); }

void GlobalCoroutine::Destroy() {
  auto& state = State();
  state.Stop();
  state.Destroy();
}

void GlobalCoroutine::Subscribe() {
  auto& state = State();
  if (hook_ != 0) state.Finished.Remove(hook_);
  hook_ = state.Finished.Add([this](bool manual) { GlobalCoroutineFinished(manual); });
  state.SetOwner(weak_from_this());
}

void GlobalCoroutine::GlobalCoroutineFinished(bool manual) {
  // A subscriber may drop the caller's last reference.
  auto keep = weak_from_this().lock();
  const std::uint64_t use = use_;
  Finished.Invoke(manual);
  // A subscriber that flushed the handle (and perhaps got it again) has decided already.
  if (flushAtFinish && use == use_) Flush();
}

void GlobalCoroutine::Flush() {
  auto& state = State();
  auto keep = weak_from_this().lock();
  ++use_;
  state.Retire();
  hook_ = 0;
  Finished.Clear();
  flushAtFinish = true;
  if (id_) {
    auto& ids = idStack();
    auto it = ids.find(*id_);
    if (it != ids.end() && it->second.get() == this) ids.erase(it);
    id_.reset();
  }
  if (keep) ObjPool<GlobalCoroutine>::Release(keep);
}

std::unordered_map<std::string, std::shared_ptr<GlobalCoroutine>>& GlobalCoroutine::idStack() {
  static auto* ids = new std::unordered_map<std::string, std::shared_ptr<GlobalCoroutine>>();
  return *ids;
}

GlobalCoroutine::Routine GlobalCoroutine::Share(Tovra::Routine routine) {
  return std::allocate_shared<Tovra::Routine>(Tovra::RoutineMemory::Allocator<Tovra::Routine>(), std::move(routine));
}

std::shared_ptr<GlobalCoroutine> GlobalCoroutine::Get(Routine c, bool autoStart) {
  auto h = ObjPool<GlobalCoroutine>::Get();
  if (h->_globalCoroutine) {
    h->_globalCoroutine->coroutine = std::move(c);
    h->_globalCoroutine->SetParent(GlobalCoroutineManager::singleton());
  } else {
    h->_globalCoroutine = GlobalCoroutineManager::CreateTask(std::move(c));
  }
  h->Subscribe();
  if (autoStart) h->_globalCoroutine->Start();
  return h;
}

std::shared_ptr<GlobalCoroutine> GlobalCoroutine::Get(Tovra::Behaviour* parent, Routine c, bool autoStart) {
  auto h = ObjPool<GlobalCoroutine>::Get();
  h->_globalCoroutine = GlobalCoroutineState::Create(std::move(c), parent);
  h->hook_ = 0;  // the dropped state took the old subscription with it
  h->Subscribe();
  if (autoStart) h->_globalCoroutine->Start();
  return h;
}

std::shared_ptr<GlobalCoroutine> GlobalCoroutine::Get(CallBack c, float totalTime, bool autoStart) {
  return Get(Share(Iterator(std::move(c), totalTime)), autoStart);
}

std::shared_ptr<GlobalCoroutine> GlobalCoroutine::Get(CallBack c, float totalTime, InterpolationType interpolType,
                                                      bool inverted, bool autoStart) {
  return Get(Share(Iterator(std::move(c), totalTime, interpolType, inverted)), autoStart);
}

std::shared_ptr<GlobalCoroutine> GlobalCoroutine::Get(Routine c, const std::string& id, bool overrideIfExist,
                                                      bool autoStart) {
  auto& ids = idStack();
  auto it = ids.find(id);
  if (it == ids.end()) {
    auto h = Get(std::move(c), autoStart);
    h->id_ = id;
    ids.emplace(id, h);
    return h;
  }
  auto h = it->second;
  auto& state = h->State();
  if (overrideIfExist) {
    if (c == state.coroutine) {
      state.Restart();
    } else {
      state.Stop();
      state.coroutine = std::move(c);
    }
  }
  if (autoStart) state.Start();
  return h;
}

std::shared_ptr<GlobalCoroutine> GlobalCoroutine::Get(Routine c, const char* id, bool overrideIfExist, bool autoStart) {
  return Get(std::move(c), NamedId(id), overrideIfExist, autoStart);
}

std::shared_ptr<GlobalCoroutine> GlobalCoroutine::Get(CallBack c, float totalTime, const std::string& id,
                                                      bool overrideIfExist, bool autoStart) {
  return Get(Share(Iterator(std::move(c), totalTime)), id, overrideIfExist, autoStart);
}

std::shared_ptr<GlobalCoroutine> GlobalCoroutine::Get(CallBack c, float totalTime, const char* id, bool overrideIfExist,
                                                      bool autoStart) {
  return Get(std::move(c), totalTime, NamedId(id), overrideIfExist, autoStart);
}

std::shared_ptr<GlobalCoroutine> GlobalCoroutine::Get(CallBack c, float totalTime, const std::string& id,
                                                      InterpolationType interpolType, bool inverted,
                                                      bool overrideIfExist, bool autoStart) {
  return Get(Share(Iterator(std::move(c), totalTime, interpolType, inverted)), id, overrideIfExist, autoStart);
}

std::shared_ptr<GlobalCoroutine> GlobalCoroutine::Get(CallBack c, float totalTime, const char* id,
                                                      InterpolationType interpolType, bool inverted,
                                                      bool overrideIfExist, bool autoStart) {
  return Get(std::move(c), totalTime, NamedId(id), interpolType, inverted, overrideIfExist, autoStart);
}

Tovra::Routine GlobalCoroutine::Iterator(CallBack c, float totalTime) {
  return Tovra::Routine(std::make_unique<Timed>(std::move(c), totalTime, std::nullopt, false));
}

Tovra::Routine GlobalCoroutine::Iterator(CallBack c, float totalTime, InterpolationType interpolType, bool inverted) {
  return Tovra::Routine(std::make_unique<Timed>(std::move(c), totalTime, interpolType, inverted));
}
