/*
 * Converts between window pixels and world points through one pinhole lens, built afresh from the
 * camera's transform and field of view on each call. Both directions pass through nx and ny, which
 * run from -1 to 1 across the window, so a change to one formula needs its inverse in the other.
 */
#include "minigames/BoardView.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/graphics/Camera.h"

namespace {
constexpr float kDegToRadians = 3.14159265f / 180.f;
constexpr float kDefaultFov = 40.f;
constexpr float kNearest = 1e-4f;

struct Lens {
  ws::Vec3 position, right, up, forward;
  float tan_half, aspect;
};

Lens LensOf(const ws::GameObject& camera, ws::Vec2 screen) {
  const ws::Camera* c = camera.GetComponent<ws::Camera>();
  const float fov = c ? c->fieldOfView : kDefaultFov;
  const ws::Transform& t = camera.transform();
  return {t.position(),
          t.right(),
          t.up(),
          t.forward(),
          std::tan(fov * 0.5f * kDegToRadians),
          screen.y > 0.f ? screen.x / screen.y : 1.f};
}
}  // namespace

namespace board_view {

std::optional<ws::Vec2> WorldToPixel(const ws::GameObject& camera, const ws::Vec3& world, ws::Vec2 screen) {
  const Lens l = LensOf(camera, screen);
  const ws::Vec3 d = world - l.position;
  const float depth = glm::dot(d, l.forward);
  // Also keeps the divisions below away from a zero depth.
  if (depth < kNearest) return std::nullopt;
  const float nx = glm::dot(d, l.right) / (depth * l.tan_half * l.aspect);
  const float ny = glm::dot(d, l.up) / (depth * l.tan_half);
  // Pixel y grows downward, hence 1 - ny: ny = 0.5 on a window 2000 high gives y = 500.
  return ws::Vec2((nx + 1.f) * 0.5f * screen.x, (1.f - ny) * 0.5f * screen.y);
}

std::optional<ws::Vec3> PixelToFloor(const ws::GameObject& camera, ws::Vec2 pixel, ws::Vec2 screen,
                                     float floor_y) {
  if (screen.x <= 0.f || screen.y <= 0.f) return std::nullopt;
  const Lens l = LensOf(camera, screen);
  const float nx = pixel.x / screen.x * 2.f - 1.f;
  const float ny = 1.f - pixel.y / screen.y * 2.f;
  const ws::Vec3 ray = l.forward + l.right * (nx * l.tan_half * l.aspect) + l.up * (ny * l.tan_half);
  if (std::fabs(ray.y) < kNearest) return std::nullopt;
  // The ray need not be unit length, since the same ray is scaled below: from height 10 to a floor
  // at 0 with ray.y = -0.5, along is 20. A negative result means the floor plane is behind the
  // camera.
  const float along = (floor_y - l.position.y) / ray.y;
  if (along <= 0.f) return std::nullopt;
  return l.position + ray * along;
}

}  // namespace board_view
