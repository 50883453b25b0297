// Holds one text label for the game code.
#pragma once

#include "Tovra/Behaviour.h"
#include "Tovra/UI/Text.h"

class TMPHolder final : public Tovra::Behaviour {
 public:
  Tovra::Ref<Tovra::UI::Text> tmp;
};
