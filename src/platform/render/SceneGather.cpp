#include "platform/render/SceneGather.h"

#include <algorithm>
#include <array>
#include <functional>
#include <numeric>
#include <typeindex>
#include <unordered_map>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/graphics/Animator.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/render/AnimatorPose.h"
#include "platform/render/Look.h"
#include "platform/render/ShadowBlobs.h"
#include "platform/ui/Ui.h"

namespace ws {

namespace {
constexpr float kSmokeGrowth = 1.8f;  // smoke puffs swell to this many times their size

// World bounds of the unit mesh under `m`.
void BoundsOf(const Mat4& m, Vec3* lo, Vec3* hi) {
  Vec3 centre(m[3]);
  Vec3 extent = 0.5f * (glm::abs(Vec3(m[0])) + glm::abs(Vec3(m[1])) + glm::abs(Vec3(m[2])));
  *lo = centre - extent;
  *hi = centre + extent;
}

// What the gather looks for in a component, found once per component class by a cast and
// kept: a scene holds a few dozen classes and thousands of components, and a failed cast
// walks the whole class tree.
enum PartKind : unsigned {
  kRendererPart = 1u,
  kParticlesPart = 2u,
  kAnimatorPart = 4u,
  kCanvasPart = 8u,
};

unsigned KindsOf(const Component& c) {
  static std::unordered_map<std::type_index, unsigned> kinds_by_class;
  const std::type_index cls(typeid(c));
  auto found = kinds_by_class.find(cls);
  if (found != kinds_by_class.end()) return found->second;
  unsigned kinds = (dynamic_cast<const MeshRenderer*>(&c) ? kRendererPart : 0u) |
                   (dynamic_cast<const ParticleSystem*>(&c) ? kParticlesPart : 0u) |
                   (dynamic_cast<const Animator*>(&c) ? kAnimatorPart : 0u) |
                   (dynamic_cast<const Canvas*>(&c) ? kCanvasPart : 0u);
  kinds_by_class.emplace(cls, kinds);
  return kinds;
}

// The first live component of `kind` on `object` (as GameObject::GetComponent finds it).
const Component* FirstOfKind(const GameObject& object, unsigned kind) {
  for (const auto& c : object.components())
    if (!c->destroyed() && (KindsOf(*c) & kind)) return c.get();
  return nullptr;
}

// Answers about an object's ancestors, each found once a frame and shared by its parts.
class Ancestry {
 public:
  // The Animator an object's meshes move with: its own or its nearest ancestor's.
  const Animator* AnimatorOf(const GameObject& object) {
    if (auto it = animators_.find(&object); it != animators_.end()) return it->second;
    const Animator* found = static_cast<const Animator*>(FirstOfKind(object, kAnimatorPart));
    if (!found)
      if (const Transform* parent = object.transform().parent())
        found = AnimatorOf(parent->gameObject());
    animators_[&object] = found;
    return found;
  }
  // The model an object's parts belong to: the nearest ancestor that draws nothing itself.
  const GameObject* ModelOf(const GameObject& object) {
    if (auto it = models_.find(&object); it != models_.end()) return it->second;
    const GameObject* model = &object;
    if (const Transform* parent = object.transform().parent()) {
      const GameObject& above = parent->gameObject();
      model = FirstOfKind(above, kRendererPart) ? ModelOf(above) : &above;
    }
    models_[&object] = model;
    return model;
  }

 private:
  std::unordered_map<const GameObject*, const Animator*> animators_;
  std::unordered_map<const GameObject*, const GameObject*> models_;
};

// The six planes of a clip-space frustum (inside: dot(plane.xyz, p) + plane.w >= 0).
class Frustum {
 public:
  explicit Frustum(const Mat4& view_proj) {
    const glm::mat4 m = glm::transpose(view_proj);  // rows of the matrix
    planes_ = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  }
  // False only when the box lies wholly outside one plane.
  bool Touches(const Vec3& lo, const Vec3& hi) const {
    const Vec3 centre = 0.5f * (lo + hi), extent = 0.5f * (hi - lo) + Vec3(kMargin);
    for (const Vec4& p : planes_) {
      const Vec3 n(p);
      if (glm::dot(n, centre) + p.w + glm::dot(glm::abs(n), extent) < 0.f) return false;
    }
    return true;
  }

 private:
  // Metres added round every box, for the ink hull pushed out past the mesh.
  static constexpr float kMargin = 0.1f;
  std::array<Vec4, 6> planes_;
};

float SeedOf(const void* p) {
  auto h = std::hash<const void*>{}(p);
  return static_cast<float>(h % 997u) / 997.f;
}

// Pose matrices (world space) of every animated object, so parts under it move with it.
class PoseCache {
 public:
  PoseCache(double time, Ancestry* ancestry) : time_(time), ancestry_(ancestry) {}
  // The world-space pose for meshes under `object`, or nullptr when it is not animated.
  const Mat4* For(const GameObject& object) {
    const Animator* animator = ancestry_->AnimatorOf(object);
    if (!animator || !animator->isActiveAndEnabled()) return nullptr;
    auto it = poses_.find(animator);
    if (it == poses_.end()) {
      Mat4 world = animator->transform().localToWorld();
      Mat4 pose = AnimatorPoseMatrix(*animator, time_, SeedOf(animator));
      it = poses_.emplace(animator, world * pose * glm::inverse(world)).first;
    }
    return &it->second;
  }

 private:
  double time_;
  Ancestry* ancestry_;
  std::unordered_map<const Animator*, Mat4> poses_;
};

MeshInstance InstanceOf(const Mat4& model, const Material& m, bool outlined) {
  MeshInstance i;
  i.model = model;
  i.color = m.color;
  i.pattern_color = m.pattern_color;
  i.uv_transform = Vec4(m.texture_scale, m.texture_offset);
  i.flags = Vec4(static_cast<float>(m.pattern), m.unlit ? 1.f : 0.f, outlined ? 1.f : 0.f, 0.f);
  return i;
}

// The squared distance from `eye` to the farthest corner of the box [lo, hi].
float FarthestSquared(const Vec3& lo, const Vec3& hi, const Vec3& eye) {
  const Vec3 reach = glm::max(glm::abs(lo - eye), glm::abs(hi - eye));
  return glm::dot(reach, reach);
}

bool FlatTopped(MeshKind k) {
  return k == MeshKind::kBox || k == MeshKind::kRoundedBox || k == MeshKind::kCylinder ||
         k == MeshKind::kPlane;
}

void GatherParticles(const ParticleSystem& ps, DrawList* out) {
  for (const ParticleSystem::Particle& p : ps.particles()) {
    float t = p.life > 0.f ? std::clamp(p.age / p.life, 0.f, 1.f) : 1.f;
    float size = p.size;
    if (ps.kind == ParticleKind::kSmoke) size *= 1.f + (kSmokeGrowth - 1.f) * t;
    Vec4 color = p.color;
    color.a *= 1.f - t * t;  // fades out towards the end of its life
    float spin = ps.kind == ParticleKind::kConfetti ? p.age * 6.f + p.velocity.x : 0.f;
    out->particles.push_back({Vec4(p.position, size), color,
                              Vec4(static_cast<float>(ps.kind), spin, 0.f, 0.f)});
  }
}
}  // namespace

void GatherScene(const Scene& scene, const CameraView& view, const Mat4& view_proj, double time,
                 DrawList* out) {
  out->Clear();
  const Frustum frustum(view_proj);
  Ancestry ancestry;
  PoseCache poses(time, &ancestry);
  std::vector<ShadowBox> casters, receivers;
  for (const auto& holder : scene.objects()) {
    const GameObject& object = *holder;
    if (!object.activeInHierarchy() || object.destroyed()) continue;
    for (const auto& component : object.components()) {
      if (component->destroyed()) continue;
      const unsigned kinds = KindsOf(*component);
      // Canvases are listed whether enabled or not, as FindObjectsOfType lists them.
      if (kinds & kCanvasPart) out->canvases.push_back(static_cast<const Canvas*>(component.get()));
      if (!component->enabled()) continue;
      if (kinds & kParticlesPart) {
        GatherParticles(static_cast<const ParticleSystem&>(*component), out);
        continue;
      }
      if (!(kinds & kRendererPart)) continue;
      const auto* r = static_cast<const MeshRenderer*>(component.get());
      if (!r->material) continue;
      const Material& mat = *r->material;
      if (mat.color.a <= 0.001f) continue;
      Mat4 model = object.transform().localToWorld();
      const Mat4* pose = poses.For(object);
      if (pose) model = *pose * model;
      size_t kind = static_cast<size_t>(r->mesh);
      if (kind >= kMeshKindCount) continue;
      Vec3 lo, hi;
      BoundsOf(model, &lo, &hi);
      const bool seen = frustum.Touches(lo, hi);
      const bool flat = FlatTopped(r->mesh) && !mat.transparent();
      if (!seen) {
        if (flat) receivers.push_back({lo, hi, r, ancestry.ModelOf(object)});
        if (r->castShadow) casters.push_back({lo, hi, r, ancestry.ModelOf(object)});
        continue;
      }
      ++out->renderers;
      MeshInstance inst = InstanceOf(model, mat, pose != nullptr);
      if (mat.transparent()) {
        float depth = glm::length(Vec3(model[3]) - view.position);
        out->transparent[kind].push_back({depth, inst});
      } else {
        out->opaque[kind].push_back(inst);
        out->opaque_far[kind].push_back(FarthestSquared(lo, hi, view.position));
        if (pose && !mat.unlit) out->outlined[kind].push_back(inst);
        if (FlatTopped(r->mesh)) receivers.push_back({lo, hi, r, ancestry.ModelOf(object)});
      }
      if (r->castShadow) casters.push_back({lo, hi, r, ancestry.ModelOf(object)});
    }
  }
  for (auto& list : out->transparent)
    std::sort(list.begin(), list.end(), [](const TransparentInstance& a, const TransparentInstance& b) {
      return a.depth > b.depth;
    });
  // Opaque meshes in the order of their bounds' farthest corner, so what they hide fails the
  // depth test before it is shaded. By the farthest corner, not the centre: a floor or a long
  // wall reaches far off, so it comes after what stands on it or in front of it, whose pixels
  // it would otherwise shade first.
  for (size_t k = 0; k < kMeshKindCount; ++k) {
    std::vector<MeshInstance>& list = out->opaque[k];
    const std::vector<float>& far = out->opaque_far[k];
    out->order.resize(list.size());
    std::iota(out->order.begin(), out->order.end(), uint32_t(0));
    std::stable_sort(out->order.begin(), out->order.end(),
                     [&far](uint32_t a, uint32_t b) { return far[a] < far[b]; });
    out->sorted.clear();
    for (uint32_t i : out->order) out->sorted.push_back(list[i]);
    list.swap(out->sorted);
  }
  Vec2 lean(-look::kSunDirection.x / look::kSunDirection.y, -look::kSunDirection.z / look::kSunDirection.y);
  BuildShadowBlobs(casters, receivers, lean, &out->blobs);
}

}  // namespace ws
