#pragma once
// The procedural meshes, built once on the CPU. Every mesh fits the unit box
// (-0.5..0.5 on each axis), so a transform's scale is the object's size in
// metres: a cylinder is 1 m tall and 1 m across, a capsule's round ends are
// 0.25 m tall (scale y twice x for round ends), the plane lies flat (normal +y)
// and the quad stands in x-y facing -z. Triangles wind so that the cross
// product of their edges points outwards.
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/graphics/MeshRenderer.h"

namespace ws {

inline constexpr int kMeshKindCount = 7;

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
  bool two_sided = false;  // flat sheets are seen from both sides
};

MeshData BuildMesh(MeshKind kind);

}  // namespace ws
