// Turns its object's transform to face a target every frame (up is the world's up).
// Without a live target, or without a transform of its own, it does nothing.
#pragma once

#include "Tovra/Behaviour.h"
#include "Tovra/Transform.h"

class LookCamera final : public Tovra::Behaviour {
 public:
  Tovra::Ref<Tovra::Transform> target;

  void Update() override;
};
