// The single-precision limits from which MathHelper::Epsilon is chosen.
#pragma once

namespace BraskCoreLib::MathLib {

struct MathInternal {
  // The decimal literal taken to single precision: a subnormal three steps below
  // the smallest normal single.
  static constexpr float FloatMinNormal = 1.175494E-38f;
  // The smallest positive subnormal single.
  static constexpr float FloatMinDenormal = 1.401298E-45f;
  static constexpr bool IsFlushToZeroEnabled = false;
};

}  // namespace BraskCoreLib::MathLib
