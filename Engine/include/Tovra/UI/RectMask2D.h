// Clips what the widgets below its object draw to its object's rectangle.
#pragma once

#include "Tovra/Behaviour.h"

namespace Tovra::UI {

class RectMask2D final : public Behaviour {};

}  // namespace Tovra::UI
