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
  // Every step calls back, the first included: a missing callback fails there, once.
  if (!c) throw Sys::NullReferenceException();
  const float end = Tovra::Time::time() + totalTime;
  for (;;) {
    const float now = Tovra::Time::time();
    if (!(end > now)) break;
    c(1.0f - (end - now) / totalTime);
    co_yield nullptr;
  }
  c(1.0f);
}

Tovra::Routine GlobalCoroutine::Iterator(CallBack c, float totalTime, InterpolationType interpolType, bool inverted) {
  if (!c) throw Sys::NullReferenceException();
  const float end = Tovra::Time::time() + totalTime;
  for (;;) {
    const float now = Tovra::Time::time();
    if (!(end > now)) break;
    // Rounding can put the first progress a hair below 0, where some curves have no value.
    const float v = std::clamp(1.0f - (end - now) / totalTime, 0.0f, 1.0f);
    const float f = Interpolate(interpolType, v);
    c(inverted ? 1.0f - f : f);
    co_yield nullptr;
  }
  c(inverted ? 0.0f : 1.0f);
}
