#include "MathLib/VectorText.h"

#include "Sys/Culture.h"
#include "Sys/Format.h"

namespace BraskCoreLib::MathLib::VectorText {
namespace {

std::string Join(std::initializer_list<float> components, std::string_view format, const Sys::CultureInfo& culture) {
  std::string out = "(";
  bool first = true;
  for (float c : components) {
    if (!first) out += ", ";
    first = false;
    out += Sys::ToString(c, format, culture);
  }
  out += ")";
  return out;
}

}  // namespace

std::string Fixed1(std::initializer_list<float> components) {
  return Join(components, "F1", Sys::CultureInfo::CurrentCulture());
}

std::string Formatted(std::initializer_list<float> components, std::string_view format) {
  return Join(components, format, Sys::CultureInfo::InvariantCulture());
}

}  // namespace BraskCoreLib::MathLib::VectorText
