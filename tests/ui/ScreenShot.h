#pragma once
// Where things land on a 540 x 960 portrait window for a given camera pose: world
// boxes and canvas quads projected the way the renderer projects them.
#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/graphics/Camera.h"
#include "platform/ui/Ui.h"

namespace shot {

inline constexpr float kWidth = 540.f;
inline constexpr float kHeight = 960.f;
inline constexpr float kNear = 0.3f;

// A pixel box, y down.
struct Box {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  bool behind = false;  // a corner lies behind the camera: the box means nothing
  void Add(float x, float y) {
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  }
  bool Overlaps(const Box& o) const {
    return !behind && !o.behind && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
  }
  bool Inside(float left, float top, float right, float bottom) const {
    return !behind && x0 >= left && x1 <= right && y0 >= top && y1 <= bottom;
  }
  bool OnScreen() const { return x1 > 0.f && x0 < kWidth && y1 > 0.f && y0 < kHeight; }
};

struct View {
  ws::Vec3 position;
  ws::Quat rotation;
  float fov = 55.f;

  ws::Mat4 ViewProjection() const {
    ws::Mat4 camera = ws::TRS(position, rotation, ws::Vec3(1.f));
    ws::Mat4 view = glm::scale(ws::Mat4(1.f), ws::Vec3(1.f, 1.f, -1.f)) * glm::inverse(camera);
    return glm::perspective(glm::radians(fov), kWidth / kHeight, kNear, 400.f) * view;
  }
  void AddPoint(const ws::Vec3& world, Box* box) const {
    glm::vec4 q = ViewProjection() * glm::vec4(world, 1.f);
    if (q.w < kNear) box->behind = true;
    box->Add((q.x / q.w * 0.5f + 0.5f) * kWidth, (0.5f - q.y / q.w * 0.5f) * kHeight);
  }
  // The unit-cube mesh of an object (Box, RoundedBox: -0.5..0.5 on each axis).
  Box OfMesh(const ws::GameObject& o) const {
    Box b;
    for (int c = 0; c < 8; ++c)
      AddPoint(o.transform().TransformPoint({c & 1 ? 0.5f : -0.5f, c & 2 ? 0.5f : -0.5f,
                                             c & 4 ? 0.5f : -0.5f}),
               &b);
    return b;
  }
  // A world-space canvas's quad, flat or facing the camera as it is drawn.
  Box OfCanvas(const ws::Canvas& canvas) const {
    const ws::Transform& t = canvas.transform();
    const auto* rect = canvas.gameObject().GetComponent<ws::RectTransform>();
    const ws::Vec2 size = rect ? rect->sizeDelta : ws::Vec2(0.f);
    const ws::Vec3 right = canvas.billboard ? rotation * ws::kVecRight : t.right();
    const ws::Vec3 up = canvas.billboard ? rotation * ws::kVecUp : t.up();
    const ws::Vec3 scale = t.lossyScale() * canvas.worldScale;
    Box b;
    for (int c = 0; c < 4; ++c)
      AddPoint(t.position() + right * ((c & 1 ? 0.5f : -0.5f) * size.x * scale.x) +
                   up * ((c & 2 ? 0.5f : -0.5f) * size.y * scale.y),
               &b);
    return b;
  }
};

// The view a camera object gives, standing where it stands.
inline View ViewOf(const ws::GameObject& camera_object) {
  const auto* cam = camera_object.GetComponent<ws::Camera>();
  return {camera_object.transform().position(), camera_object.transform().rotation(),
          cam ? cam->fieldOfView : 55.f};
}

}  // namespace shot
