/*
 * Makes materials, gives a renderer its own copy on demand, and measures the mesh's world box.
 */
#include "platform/graphics/MeshRenderer.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace ws {

MaterialRef MakeMaterial(const Vec4& color, std::string name) {
  auto m = std::make_shared<Material>();
  m->color = color;
  m->name = std::move(name);
  return m;
}

Material& MeshRenderer::OwnMaterial() {
  if (!owns_material_) {
    material = std::make_shared<Material>(material ? *material : Material{});
    owns_material_ = true;
  }
  return *material;
}

// Takes the extremes of the eight transformed unit-cube corners. Bits 0, 1 and 2 of i choose the
// x, y and z side: i = 5 is (0.5, -0.5, 0.5).
void MeshRenderer::Bounds(Vec3* min, Vec3* max) const {
  Mat4 m = const_cast<MeshRenderer*>(this)->transform().localToWorld();
  Vec3 lo(1e30f), hi(-1e30f);
  for (int i = 0; i < 8; ++i) {
    Vec3 corner((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
    Vec3 w = Vec3(m * Vec4(corner, 1.f));
    lo = glm::min(lo, w);
    hi = glm::max(hi, w);
  }
  *min = lo;
  *max = hi;
}

}  // namespace ws
