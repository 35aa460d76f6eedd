#pragma once
// What one frame draws, gathered from the scene on the CPU: mesh instances
// (material values ride along per instance, so each mesh kind is one draw call
// whatever the colours), blob shadows, particles. Plain data, no GL.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/MeshBuilder.h"

namespace ws {

class Canvas;

// One mesh instance as the GPU reads it (attribute locations 3..10).
struct MeshInstance {
  Mat4 model;
  Vec4 color;
  Vec4 pattern_color;
  Vec4 uv_transform;  // texture scale xy, texture offset zw
  Vec4 flags;         // pattern id, unlit (0/1), outline (0/1), unused
};

struct TransparentInstance {
  float depth;  // distance from the camera, for back-to-front order
  MeshInstance instance;
};

// A soft dark patch on the surface under an object.
struct ShadowBlob {
  Vec3 centre;      // on the receiving surface
  Vec2 half_size;   // x and z
  float darkness;   // 0..1
};

struct ParticleInstance {
  Vec4 position_size;  // xyz, size in metres
  Vec4 color;
  Vec4 shape;          // kind, rotation (radians), unused, unused
};

struct DrawList {
  std::array<std::vector<MeshInstance>, kMeshKindCount> opaque;
  // Each opaque instance's draw-order key while gathering: its bounds' farthest corner's
  // squared distance from the camera.
  std::array<std::vector<float>, kMeshKindCount> opaque_far;
  std::array<std::vector<TransparentInstance>, kMeshKindCount> transparent;
  std::array<std::vector<MeshInstance>, kMeshKindCount> outlined;  // characters' ink lines
  std::vector<ShadowBlob> blobs;
  std::vector<ParticleInstance> particles;
  // Every live canvas on an active object, in scene order, for the UI passes.
  std::vector<const Canvas*> canvases;
  int renderers = 0;  // mesh renderers drawn this frame
  // Room the gathering sorts in, kept between frames.
  std::vector<uint32_t> order;
  std::vector<MeshInstance> sorted;

  void Clear() {
    for (auto& v : opaque) v.clear();
    for (auto& v : opaque_far) v.clear();
    for (auto& v : transparent) v.clear();
    for (auto& v : outlined) v.clear();
    blobs.clear();
    particles.clear();
    canvases.clear();
    renderers = 0;
  }
};

}  // namespace ws
