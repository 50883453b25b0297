// The engine's vector math for the libraries above it: the names and shapes of
// its host operations, and the call that registers them (the host program makes
// it once at start-up; tests that want the operations make it too).
//
//   Tovra::VectorMath::RegisterHostOperations();
//   auto* inverse = Tovra::HostBindings::Find<Tovra::VectorMath::QuaternionUnary>(
//       Tovra::VectorMath::kQuaternionInverse);
//
// Conventions: a unit quaternion (a·sin(θ/2), cos(θ/2)) turns by θ about the unit
// axis a, right-handed: +90° about +Y takes +Z to +X. Euler angles (x, y, z) in
// radians turn about Z first, then X, then Y, all about the fixed axes
// (q = Qy·Qx·Qz); read back they lie in x ∈ [-π/2, π/2], y and z ∈ [-π, π].
// Everything is computed in double and converted to single once.
//
// Answers to degenerate inputs (each is the operation's whole answer):
// - from-to rotation: a zero direction gives the identity; opposite directions a
//   half turn about HalfTurnAxis(from).
// - look rotation: a zero forward gives the identity; an up that is zero or
//   parallel to forward gives the from-to rotation from +Z to forward.
// - angle-axis: a zero axis gives the identity. To axis-angle: a rotation of no
//   turn (or the zero quaternion) gives the axis +X and the angle 0; otherwise
//   the angle is in [0, 2π].
// - inverse: the conjugate over the squared length; the zero quaternion stays zero.
// - quaternion slerp: the inputs are normalised (zero counts as the identity),
//   the shorter way is taken, nearly equal rotations are blended linearly.
//   Lerp: the shorter way, the blend normalised (a zero blend is the identity).
// - vector slerp: with a zero vector a plain linear blend; opposite directions
//   turn about HalfTurnAxis(a); the length is blended linearly.
// - vector rotate-towards: with a zero vector the point moves toward the target
//   by at most maxMagnitudeDelta; opposite directions turn about HalfTurnAxis.
// - ortho-normalise: a zero normal becomes +Z; a tangent along the normal (or
//   zero) becomes HalfTurnAxis(normal); a binormal in their plane becomes
//   normal × tangent.
#pragma once

#include "Tovra/Quaternion.h"
#include "Tovra/Vector3.h"

namespace Tovra::VectorMath {

using Vector3Blend = void(const Vector3& a, const Vector3& b, float t, Vector3& ret);
using Vector3RotateTowards = void(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                                  float maxMagnitudeDelta, Vector3& ret);
using Vector3OrthoNormalize2 = void(Vector3& normal, Vector3& tangent);
using Vector3OrthoNormalize3 = void(Vector3& normal, Vector3& tangent, Vector3& binormal);
using QuaternionFromVectors = void(const Vector3& a, const Vector3& b, Quaternion& ret);
using QuaternionUnary = void(const Quaternion& q, Quaternion& ret);
using QuaternionBlend = void(const Quaternion& a, const Quaternion& b, float t, Quaternion& ret);
using QuaternionFromEuler = void(const Vector3& euler, Quaternion& ret);
using QuaternionToEuler = void(const Quaternion& q, Vector3& ret);
using QuaternionToAxisAngle = void(const Quaternion& q, Vector3& axis, float& angle);
using QuaternionAngleAxis = void(float angleDegrees, const Vector3& axis, Quaternion& ret);

inline constexpr char kVector3Slerp[] = "Tovra.Vector3::Slerp_Injected";
inline constexpr char kVector3SlerpUnclamped[] = "Tovra.Vector3::SlerpUnclamped_Injected";
inline constexpr char kVector3RotateTowards[] = "Tovra.Vector3::RotateTowards_Injected";
inline constexpr char kVector3OrthoNormalize2[] = "Tovra.Vector3::OrthoNormalize2";
inline constexpr char kVector3OrthoNormalize3[] = "Tovra.Vector3::OrthoNormalize3";
inline constexpr char kQuaternionFromToRotation[] = "Tovra.Quaternion::FromToRotation_Injected";
inline constexpr char kQuaternionInverse[] = "Tovra.Quaternion::Inverse_Injected";
inline constexpr char kQuaternionSlerp[] = "Tovra.Quaternion::Slerp_Injected";
inline constexpr char kQuaternionSlerpUnclamped[] = "Tovra.Quaternion::SlerpUnclamped_Injected";
inline constexpr char kQuaternionLerp[] = "Tovra.Quaternion::Lerp_Injected";
inline constexpr char kQuaternionLerpUnclamped[] = "Tovra.Quaternion::LerpUnclamped_Injected";
inline constexpr char kQuaternionFromEulerRad[] = "Tovra.Quaternion::Internal_FromEulerRad_Injected";
inline constexpr char kQuaternionToEulerRad[] = "Tovra.Quaternion::Internal_ToEulerRad_Injected";
inline constexpr char kQuaternionToAxisAngleRad[] = "Tovra.Quaternion::Internal_ToAxisAngleRad_Injected";
inline constexpr char kQuaternionAngleAxis[] = "Tovra.Quaternion::AngleAxis_Injected";
inline constexpr char kQuaternionLookRotation[] = "Tovra.Quaternion::LookRotation_Injected";

// The axis of a half turn away from `direction`: the vertical axis made
// perpendicular to it, or +X when it is (nearly) vertical. Unit length for a
// non-zero direction.
Vector3 HalfTurnAxis(const Vector3& direction);

// The look rotation itself, for the engine's own use (transforms turning to a target).
Quaternion LookRotation(const Vector3& forward, const Vector3& upwards);

// Registers every operation above under its name (again, harmlessly).
void RegisterHostOperations();

}  // namespace Tovra::VectorMath
