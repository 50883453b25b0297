// The active scene: its root objects, lookups over them, and loading a new scene.
// The active scene is process-wide and unguarded: main thread only. Tests start
// from an empty one with Scene::Active().Clear().
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Tovra/Object.h"

namespace Tovra {

class Scene {
 public:
  static Scene& Active();

  const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }

  // The first live component of type T on an active object, in creation order; null when none.
  template <class T>
  static T* FindObjectOfType() {
    T* found = nullptr;
    Active().Walk([&](GameObject& go) {
      if (!found && go.activeInHierarchy()) found = go.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }

  // Visits every live object, parents before children; the visitor answers false to stop.
  void Walk(const std::function<bool(GameObject&)>& visit) const;

  // Destroys every root object not kept across loads (the next scene starts empty).
  void LoadEmpty();
  // Destroys everything, kept objects included (host shutdown, tests).
  void Clear();

  // Releases the memory of objects destroyed during the frame.
  void ReleaseDestroyed();

 private:
  friend class GameObject;
  friend class Object;
  void AddRoot(std::shared_ptr<GameObject> go);
  std::shared_ptr<GameObject> TakeRoot(GameObject* go);
  std::vector<std::shared_ptr<GameObject>> roots_;
  std::vector<std::shared_ptr<Object>> destroyed_;
};

}  // namespace Tovra
