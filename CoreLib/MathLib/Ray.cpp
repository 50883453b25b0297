/*
 * Builds a ray whose direction is normalised on entry, so both text forms print the stored
 * direction and not the one passed in.
 */
#include "MathLib/Ray.h"

#include "Sys/Format.h"

namespace BraskCoreLib::MathLib {

Ray::Ray(Vector3 origin, Vector3 direction) : m_Origin(origin), m_Direction(Vector3::Normalize(direction)) {}

std::string Ray::ToString() const {
  return Sys::Format("Origin: {0}, Dir: {1}", m_Origin.ToString(), m_Direction.ToString());
}

std::string Ray::ToString(std::string_view format) const {
  return Sys::Format("Origin: {0}, Dir: {1}", m_Origin.ToString(format), m_Direction.ToString(format));
}

}  // namespace BraskCoreLib::MathLib
