// The root of a widget tree, drawn over the screen. Its object carries the root
// rectangle transform, which the host sizes to the screen.
//
//   auto canvas = Tovra::GameObject::Create("Canvas");
//   canvas->AddComponent<Tovra::Canvas>();
//   canvas->AddComponent<Tovra::RectTransform>()->set_sizeDelta({1280, 720});
#pragma once

#include "Tovra/Object.h"

namespace Tovra {

class Canvas final : public Component {};

}  // namespace Tovra
