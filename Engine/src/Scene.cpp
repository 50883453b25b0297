#include "Tovra/Scene.h"

#include <algorithm>

namespace Tovra {

Scene& Scene::Active() {
  static auto* scene = new Scene();
  return *scene;
}

namespace {
bool WalkFrom(GameObject& go, const std::function<bool(GameObject&)>& visit) {
  if (!go.IsAlive()) return true;
  if (!visit(go)) return false;
  // Copy: a visitor may reparent or destroy.
  auto children = go.children();
  for (auto& child : children)
    if (!WalkFrom(*child, visit)) return false;
  return true;
}
}  // namespace

void Scene::Walk(const std::function<bool(GameObject&)>& visit) const {
  auto roots = roots_;
  for (auto& root : roots)
    if (!WalkFrom(*root, visit)) return;
}

void Scene::AddRoot(std::shared_ptr<GameObject> go) { roots_.push_back(std::move(go)); }

std::shared_ptr<GameObject> Scene::TakeRoot(GameObject* go) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [go](auto& r) { return r.get() == go; });
  if (it == roots_.end()) return nullptr;
  auto taken = *it;
  roots_.erase(it);
  return taken;
}

void Scene::LoadEmpty() {
  auto roots = roots_;
  for (auto& root : roots)
    if (!root->keptAcrossLoads()) Object::Destroy(root.get());
}

void Scene::Clear() {
  auto roots = roots_;
  for (auto& root : roots) Object::Destroy(root.get());
  ReleaseDestroyed();
}

void Scene::ReleaseDestroyed() {
  // Releasing may destroy routines whose locals destroy more objects: loop until quiet.
  while (!destroyed_.empty()) {
    auto batch = std::move(destroyed_);
    destroyed_.clear();
    batch.clear();
  }
}

}  // namespace Tovra
