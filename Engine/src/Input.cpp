#include "Tovra/Input.h"

namespace Tovra {
namespace {

int& Touches() {
  static int count = 0;
  return count;
}

}  // namespace

int Input::touchCount() { return Touches(); }
void Input::SetTouchCount(int count) { Touches() = count < 0 ? 0 : count; }

}  // namespace Tovra
