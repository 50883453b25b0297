// Holds one scene object for the game code.
#pragma once

#include "Tovra/Behaviour.h"
#include "Tovra/Object.h"

class PrefabUIEnv final : public Tovra::Behaviour {
 public:
  Tovra::Ref<Tovra::GameObject> prefabInstance;

  void SetPrefab(Tovra::GameObject* obj) { prefabInstance = obj; }
};
