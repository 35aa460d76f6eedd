#include "platform/navigation/NavGeometry.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/navigation/Walkable.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Collider.h"

namespace ws {

namespace {

constexpr float kDegenerateLength = 1e-6f;  // shorter than this, an axis has no direction

using ObjectSet = std::unordered_set<const GameObject*>;

bool FiniteVec(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool FiniteBox(const Obb& b) {
  return FiniteVec(b.center) && FiniteVec(b.half) && FiniteVec(b.axis[0]) && FiniteVec(b.axis[1]) &&
         FiniteVec(b.axis[2]);
}

// The object's unit box (the procedural meshes' extent) scaled, turned and placed
// by its world matrix, with a local centre and size inside that box.
Obb UnitBoxOf(const Transform& t, const Vec3& center = Vec3(0.f), const Vec3& size = Vec3(1.f)) {
  Mat4 m = t.localToWorld();
  Obb box;
  box.center = Vec3(m * Vec4(center, 1.f));
  for (int i = 0; i < 3; ++i) {
    Vec3 column(m[i]);
    float length = glm::length(column);
    box.axis[i] = length > kDegenerateLength ? column / length : box.axis[i];
    box.half[i] = 0.5f * std::fabs(size[i]) * length;
  }
  return box;
}

// The unit plane (x–z, facing up) through the object's world matrix.
void AddPlane(const Transform& t, std::vector<Vec3>* triangles) {
  Mat4 m = t.localToWorld();
  auto corner = [&](float x, float z) { return Vec3(m * Vec4(x, 0.f, z, 1.f)); };
  Vec3 a = corner(-0.5f, -0.5f), b = corner(-0.5f, 0.5f), c = corner(0.5f, 0.5f),
       d = corner(0.5f, -0.5f);
  if (!FiniteVec(a) || !FiniteVec(b) || !FiniteVec(c) || !FiniteVec(d)) return;
  triangles->insert(triangles->end(), {a, b, c, a, c, d});
}

bool IsSolidSceneCollider(const Collider& c) {
  return c.enabled() && !c.isTrigger && !dynamic_cast<const CharacterMover*>(&c);
}

// A switched-off object under a marker that asks to bake while off (a station still to be
// bought): it counts as if it were on, as long as nothing between it and the marker is
// switched off on its own (a station's other level models stay out).
bool BakesWhileOff(const GameObject& o) {
  for (const Transform* t = &o.transform(); t; t = t->parent()) {
    const GameObject& here = t->gameObject();
    for (const NavObstacle* n : here.GetComponents<NavObstacle>())
      if (n->whileOff) return true;
    if (!here.activeSelf()) return false;
  }
  return false;
}

// The nearest enabled marker on the object or above it.
const NavObstacle* MarkerAbove(const GameObject& o) {
  for (const Transform* t = &o.transform(); t; t = t->parent())
    for (const NavObstacle* n : t->gameObject().GetComponents<NavObstacle>())
      if (n->enabled()) return n;
  return nullptr;
}

bool HasEnabledWalkable(const GameObject& o) {
  for (const Walkable* w : o.GetComponents<Walkable>())
    if (w->enabled()) return true;
  return false;
}

void AddGroundShape(const GameObject& o, bool is_root, NavGeometry* g) {
  bool added = false;
  for (const Collider* c : o.GetComponents<Collider>()) {
    if (!IsSolidSceneCollider(*c)) continue;
    Obb box = ObbAround(c->worldShape());
    if (!FiniteBox(box)) continue;
    g->ground_boxes.push_back(box);
    added = true;
  }
  if (added) return;
  if (const MeshRenderer* r = o.GetComponent<MeshRenderer>(); r && r->enabled()) {
    if (r->mesh == MeshKind::kPlane) {
      AddPlane(o.transform(), &g->ground_triangles);
    } else if (r->mesh != MeshKind::kQuad) {  // a quad stands upright: nothing to stand on
      Obb box = UnitBoxOf(o.transform());
      if (FiniteBox(box)) g->ground_boxes.push_back(box);
    }
    return;
  }
  if (is_root) AddPlane(o.transform(), &g->ground_triangles);
}

void AddGroundTree(const GameObject& o, bool is_root, bool include_children, NavGeometry* g,
                   ObjectSet* ground) {
  ground->insert(&o);
  AddGroundShape(o, is_root, g);
  if (!include_children) return;
  for (const Transform* child : o.transform().children()) {
    const GameObject& c = child->gameObject();
    if (!c.activeInHierarchy() || c.destroyed()) continue;
    if (HasEnabledWalkable(c)) continue;  // it bakes as its own ground
    if (c.GetComponent<NavObstacle>()) continue;
    AddGroundTree(c, false, true, g, ground);
  }
}

void AddObstacles(const GameObject& o, NavGeometry* g) {
  const NavObstacle* marker = MarkerAbove(o);
  if (marker && !marker->carve) return;
  bool walker = o.GetComponentInParent<NavAgent>() != nullptr;
  if (!walker)
    for (const Collider* c : o.GetComponents<Collider>()) {
      if (!IsSolidSceneCollider(*c)) continue;
      Obb box = ObbAround(c->worldShape());
      if (FiniteBox(box)) g->obstacle_boxes.push_back(box);
    }
  for (const NavObstacle* n : o.GetComponents<NavObstacle>()) {
    if (!n->enabled() || !n->carve || n->whileOff) continue;  // a while-off marker adds no box
    Obb box = UnitBoxOf(o.transform(), n->center, n->size);
    if (FiniteBox(box)) g->obstacle_boxes.push_back(box);
  }
}

}  // namespace

Obb ObbAround(const WorldShape& shape) {
  if (shape.kind == WorldShape::Kind::kBox) return shape.box;
  const Capsule& c = shape.capsule;
  Obb box;
  box.center = (c.a + c.b) * 0.5f;
  Vec3 along = c.b - c.a;
  float length = glm::length(along);
  if (length <= kDegenerateLength) {  // a sphere
    box.half = Vec3(c.radius);
    return box;
  }
  Vec3 axis_y = along / length;
  Vec3 helper = std::fabs(axis_y.y) < 0.9f ? kVecUp : kVecRight;
  Vec3 axis_x = glm::normalize(glm::cross(helper, axis_y));
  box.axis[0] = axis_x;
  box.axis[1] = axis_y;
  box.axis[2] = glm::cross(axis_x, axis_y);
  box.half = Vec3(c.radius, length * 0.5f + c.radius, c.radius);
  return box;
}

Aabb NavGeometry::GroundBounds() const {
  Aabb out{Vec3(1e30f), Vec3(-1e30f)};
  for (const Vec3& p : ground_triangles) {
    out.min = glm::min(out.min, p);
    out.max = glm::max(out.max, p);
  }
  for (const Obb& b : ground_boxes) {
    Vec3 reach(0.f);
    for (int i = 0; i < 3; ++i) reach += glm::abs(b.axis[i]) * b.half[i];
    out.min = glm::min(out.min, b.center - reach);
    out.max = glm::max(out.max, b.center + reach);
  }
  return out;
}

NavGeometry CollectNavGeometry(const Scene& scene) {
  NavGeometry g;
  ObjectSet ground;
  for (const Walkable* w : scene.FindObjectsOfType<Walkable>()) {
    if (!w->enabled()) continue;
    const GameObject& o = w->gameObject();
    if (ground.count(&o)) continue;
    AddGroundTree(o, true, w->includeChildren, &g, &ground);
  }
  for (const auto& o : scene.objects()) {
    if (o->destroyed() || o->hidden || ground.count(o.get())) continue;
    if (!o->activeInHierarchy() && !BakesWhileOff(*o)) continue;
    AddObstacles(*o, &g);
  }
  return g;
}

}  // namespace ws
