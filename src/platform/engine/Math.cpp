/*
 * Builds, compares and takes apart rotations in degrees and moves values towards a target. The
 * degenerate cases, such as parallel axes, zero lengths and rounding past the range of asin or
 * acos, are caught before they can turn into NaN.
 */
#include "platform/engine/Math.h"

#include <algorithm>
#include <cmath>

namespace ws {

// The axis may have any length but zero, since normalize divides by it.
Quat AngleAxis(float degrees, const Vec3& axis) {
  return glm::angleAxis(degrees * kDegToRad, glm::normalize(axis));
}

Quat Euler(const Vec3& d) {
  return AngleAxis(d.y, kVecUp) * AngleAxis(d.x, kVecRight) * AngleAxis(d.z, kVecForward);
}

namespace {
float Wrap360(float a) {
  a = std::fmod(a, 360.f);
  if (a < 0.f) a += 360.f;
  // A tiny negative angle such as -0.00005 would wrap to almost 360, so it is snapped to 0.
  if (a >= 360.f - 1e-4f) a = 0.f;
  return a;
}
}  // namespace

Vec3 EulerAngles(const Quat& q_in) {
  // Decompose R = Ry * Rx * Rz.
  Quat q = glm::normalize(q_in);
  glm::mat3 m = glm::mat3_cast(q);
  // Column-major: m[col][row]. R(1,2) = -sin(x).
  float sx = -m[2][1];
  sx = std::clamp(sx, -1.f, 1.f);
  float x = std::asin(sx);
  float y, z;
  // 0.9999 is a pitch of about 89.2 degrees; beyond it y and z turn about nearly the same axis and
  // can't be told apart.
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: put everything into y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.f;
  }
  return Vec3(Wrap360(x * kRadToDeg), Wrap360(y * kRadToDeg), Wrap360(z * kRadToDeg));
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  float len = glm::length(forward);
  if (len < 1e-6f) return QuatIdentity();
  Vec3 f = forward / len;
  Vec3 r = glm::cross(up, f);
  // Forward runs along up, so the cross product vanishes. Any axis not parallel to f will do
  // instead.
  if (glm::length(r) < 1e-6f) {
    r = glm::cross(std::fabs(f.x) < 0.9f ? kVecRight : kVecForward, f);
  }
  r = glm::normalize(r);
  Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
  return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

float Angle(const Quat& a, const Quat& b) {
  // q and -q are the same rotation, hence fabs. Results under about 0.16 degrees read as 0.
  float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
  return d > 1.f - 1e-6f ? 0.f : std::acos(d) * 2.f * kRadToDeg;
}

float DeltaAngle(float from, float to) {
  float d = std::fmod(to - from, 360.f);
  // From 350 to 10 the difference is -340, which becomes 20, the short way round.
  if (d > 180.f) d -= 360.f;
  if (d < -180.f) d += 360.f;
  return d;
}

Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
float Distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float max_delta) {
  Vec3 d = target - current;
  float len = glm::length(d);
  // Landing on the target when it is within reach prevents overshoot and a division by zero.
  if (len <= max_delta || len < 1e-9f) return target;
  return current + d / len * max_delta;
}

Mat4 TRS(const Vec3& t, const Quat& r, const Vec3& s) {
  Mat4 m = glm::mat4_cast(r);
  // Scaling the columns applies scale before rotation.
  m[0] *= s.x;
  m[1] *= s.y;
  m[2] *= s.z;
  m[3] = Vec4(t, 1.f);
  return m;
}

}  // namespace ws
