#include "GridPos.h"

#include "Sys/Format.h"

namespace KettaBattleLib {
namespace {

// a - b and a * b with 32-bit wrap-around.
int32_t WrapSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t WrapMul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
int32_t Sign(int32_t v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

}  // namespace

bool GridPos::Equals(const Sys::Object& obj) const {
  const auto* other = std::any_cast<GridPos>(&obj);
  return other != nullptr && other->X == X && other->Y == Y;
}

int32_t GridPos::GetHashCode() const {
  return static_cast<int32_t>(static_cast<uint32_t>(X) * 397u ^ static_cast<uint32_t>(Y));
}

int32_t GridPos::getDistSq(GridPos pos) const {
  int32_t dx = WrapSub(X, pos.X), dy = WrapSub(Y, pos.Y);
  return WrapAdd(WrapMul(dx, dx), WrapMul(dy, dy));
}

std::string GridPos::ToString() const { return Sys::Format("{0},{1}", X, Y); }

GridPos GridPos::getNormalized() const { return {Sign(X), Sign(Y)}; }

GridPos GridPos::GetNormalizedDir(GridPos s, GridPos e) { return {Sign(WrapSub(e.X, s.X)), Sign(WrapSub(e.Y, s.Y))}; }

}  // namespace KettaBattleLib
