// A half-line: an origin and a direction that is always stored normalised (unit
// length, or zero for a direction of length 1E-05 or less). A ray is an object
// with identity: share it by std::shared_ptr, and every holder sees each change.
//
//   auto ray = std::make_shared<Ray>(Vector3(1, 2, 3), Vector3(0, 0, 5));
//   ray->direction();          // (0, 0, 1)
//   ray->GetPoint(2);          // (1, 2, 5)
#pragma once

#include <string>
#include <string_view>

#include "MathLib/Vector3.h"

namespace BraskCoreLib::MathLib {

class Ray {
 public:
  Ray(Vector3 origin, Vector3 direction);
  Ray(const Ray&) = delete;
  Ray& operator=(const Ray&) = delete;

  Vector3 origin() const { return m_Origin; }
  // Stores the value unchanged.
  void origin(Vector3 value) { m_Origin = value; }
  Vector3 direction() const { return m_Direction; }
  // Stores Vector3::Normalize(value).
  void direction(Vector3 value) { m_Direction = Vector3::Normalize(value); }

  // origin + direction * distance, in single.
  Vector3 GetPoint(float distance) const { return m_Origin + m_Direction * distance; }

  // "Origin: (x, y, z), Dir: (x, y, z)" by Vector3::ToString() (current culture).
  std::string ToString() const;
  // The same with Vector3::ToString(format) (invariant culture).
  std::string ToString(std::string_view format) const;

 private:
  Vector3 m_Origin;
  Vector3 m_Direction;
};

}  // namespace BraskCoreLib::MathLib
