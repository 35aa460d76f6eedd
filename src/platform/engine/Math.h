#pragma once
// Vectors and rotations with the game's conventions: x east/right, y up,
// z north/forward; angles in degrees; Euler angles apply z, then x, then y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace ws {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kVecUp{0.f, 1.f, 0.f};
inline constexpr Vec3 kVecForward{0.f, 0.f, 1.f};
inline constexpr Vec3 kVecRight{1.f, 0.f, 0.f};
inline constexpr float kDegToRad = 0.017453292519943295f;
inline constexpr float kRadToDeg = 57.29577951308232f;

inline Quat QuatIdentity() { return Quat(1.f, 0.f, 0.f, 0.f); }
Quat Euler(const Vec3& degrees);
inline Quat Euler(float x, float y, float z) { return Euler(Vec3(x, y, z)); }
// Euler angles in 0..360 for each axis, the inverse of Euler().
Vec3 EulerAngles(const Quat& q);
// Rotation whose forward (+z) points along `forward`, with `up` as near to up as it can be.
Quat LookRotation(const Vec3& forward, const Vec3& up = kVecUp);
Quat Slerp(const Quat& a, const Quat& b, float t);
Quat AngleAxis(float degrees, const Vec3& axis);
float Angle(const Quat& a, const Quat& b);
// The way from `from` to `to` in degrees, in -180..180.
float DeltaAngle(float from, float to);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
float Lerp(float a, float b, float t);
float Clamp01(float v);
float Distance(const Vec3& a, const Vec3& b);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float max_delta);
Mat4 TRS(const Vec3& t, const Quat& r, const Vec3& s);

}  // namespace ws
