/*
 * Finds or makes the one scene component that hosts otherwise hostless routines, and binds each
 * new state to it.
 */
#include "GlobalCoroutineManager/GlobalCoroutineManager.h"

#include <utility>

Tovra::Ref<GlobalCoroutineManager>& GlobalCoroutineManager::_singleton() {
  // Allocated once and not deleted, so no destructor touches it at program exit.
  static auto* host = new Tovra::Ref<GlobalCoroutineManager>();
  return *host;
}

GlobalCoroutineManager* GlobalCoroutineManager::singleton() {
  auto& host = _singleton();
  if (!host) host = Tovra::GameObject::Create("TaskManager")->AddComponent<GlobalCoroutineManager>();
  return host.get();
}

std::shared_ptr<GlobalCoroutineState> GlobalCoroutineManager::CreateTask(GlobalCoroutineState::Routine routine) {
  return GlobalCoroutineState::Create(std::move(routine), singleton());
}
