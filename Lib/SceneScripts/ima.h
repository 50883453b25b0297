// A marker component that the scenes place; its handlers do nothing.
#pragma once

#include "Tovra/Behaviour.h"

class ima final : public Tovra::Behaviour {
 public:
  void Start() override {}
  void Update() override {}
};
