// The text forms shared by the vector and quaternion types: "(a, b, ...)".
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace BraskCoreLib::MathLib::VectorText {

// Each component fixed-point with one decimal ("F1") in the current culture.
std::string Fixed1(std::initializer_list<float> components);
// Each component in `format` in the invariant culture; raises
// Sys::FormatException for a format the runtime does not know.
std::string Formatted(std::initializer_list<float> components, std::string_view format);

}  // namespace BraskCoreLib::MathLib::VectorText
