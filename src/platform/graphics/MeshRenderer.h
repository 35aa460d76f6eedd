#pragma once
// What the renderer draws for a scene object: a procedural mesh with a
// material. Materials are shared by handle, so a fade set on one reaches every
// renderer that uses it (use a renderer's own copy to fade just one wall).
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace ws {

enum class MeshKind { kBox, kRoundedBox, kCylinder, kSphere, kCapsule, kPlane, kQuad };

// Surface patterns the renderer can lay over a colour (scrolled by texture offset).
enum class TexturePattern { kNone, kStripes, kChecker, kTiles, kArrows };

struct Material {
  std::string name;
  Vec4 color{1.f, 1.f, 1.f, 1.f};  // the main colour ("_BaseColor"); alpha < 1 draws see-through
  TexturePattern pattern = TexturePattern::kNone;
  Vec4 pattern_color{0.f, 0.f, 0.f, 0.15f};
  Vec2 texture_scale{1.f, 1.f};
  Vec2 texture_offset{0.f, 0.f};  // the main texture offset
  bool unlit = false;             // glowing signs, icons

  bool transparent() const { return color.a < 0.999f; }
};
using MaterialRef = std::shared_ptr<Material>;
MaterialRef MakeMaterial(const Vec4& color, std::string name = "");

class MeshRenderer : public Component {
 public:
  MeshKind mesh = MeshKind::kBox;
  MaterialRef material = MakeMaterial({1.f, 1.f, 1.f, 1.f});
  bool castShadow = true;  // a soft blob under the object
  // Gives this renderer a material of its own (copied from the shared one) and returns it.
  Material& OwnMaterial();
  // World-space box around the mesh (unit mesh scaled by the transform).
  void Bounds(Vec3* min, Vec3* max) const;

 private:
  bool owns_material_ = false;
};

}  // namespace ws
