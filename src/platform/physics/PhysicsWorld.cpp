#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/WalkSurface.h"

namespace ws {

namespace {

constexpr float kMinRayDirection = 1e-8f;  // shorter directions say nowhere to go

bool FiniteVec(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene), walk_surface_(std::make_shared<FlatGround>()) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Register(Collider* c) {
  if (c->serial_ != 0) return;
  c->serial_ = ++next_serial_;
  colliders_.push_back(c);  // serials only grow, so the list stays in serial order
}

void PhysicsWorld::Unregister(Collider* c) {
  if (c->serial_ == 0) return;
  DropPairs(c);
  auto it = std::lower_bound(colliders_.begin(), colliders_.end(), c->serial_,
                             [](const Collider* x, uint64_t s) { return x->serial_ < s; });
  if (it != colliders_.end() && *it == c) colliders_.erase(it);
  c->serial_ = 0;
}

void PhysicsWorld::DropPairs(Collider* c) {
  ++c->epoch_;
  pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(),
                              [c](const Pair& p) { return p.first == c || p.second == c; }),
               pairs_.end());
}

void PhysicsWorld::SetWalkSurface(std::shared_ptr<WalkSurface> surface) {
  walk_surface_ = surface ? std::move(surface) : std::make_shared<FlatGround>();
}

void PhysicsWorld::Step() {
  if (stepping_) return;  // a trigger callback cannot run a step inside a step
  stepping_ = true;
  FindOverlaps(&next_pairs_);
  DiffAgainstLast(next_pairs_, &events_);
  pairs_.swap(next_pairs_);
  Dispatch(events_);
  stepping_ = false;
}

void PhysicsWorld::FindOverlaps(std::vector<Pair>* now) {
  live_.clear();
  shapes_.clear();
  items_.clear();
  for (Collider* c : colliders_) {
    if (!c->live()) continue;
    WorldShape s = c->worldShape();
    if (!IsFinite(s)) continue;  // a NaN position overlaps nothing
    live_.push_back(c);
    shapes_.push_back(s);
    items_.push_back({BoundsOf(s), &c->gameObject(), c->isTrigger});
  }
  grid_.FindPairs(items_, &candidates_);
  now->clear();
  // live_ is in serial order and candidates are sorted, so `now` comes out sorted.
  for (auto [i, j] : candidates_) {
    if (!ShapesOverlap(shapes_[static_cast<size_t>(i)], shapes_[static_cast<size_t>(j)])) continue;
    Collider* a = live_[static_cast<size_t>(i)];
    Collider* b = live_[static_cast<size_t>(j)];
    now->push_back({a->serial_, b->serial_, a, b});
  }
}

// Exits come first, so a walker that leaves one zone for the next hears the
// leaving before the arriving; then Enters and Stays in pair order.
void PhysicsWorld::DiffAgainstLast(const std::vector<Pair>& now, std::vector<Event>* events) {
  events->clear();
  later_.clear();
  auto event_of = [](EventKind kind, const Pair& p) {
    return Event{kind, p.first, p.second, p.first->epoch_, p.second->epoch_};
  };
  auto before = [](const Pair& a, const Pair& b) {
    return a.first_serial != b.first_serial ? a.first_serial < b.first_serial
                                            : a.second_serial < b.second_serial;
  };
  size_t i = 0;
  size_t j = 0;
  while (i < pairs_.size() || j < now.size()) {
    if (j == now.size() || (i < pairs_.size() && before(pairs_[i], now[j]))) {
      const Pair& p = pairs_[i++];
      // A pair whose collider went away (disabled, inactive, destroyed) ends without Exit.
      if (p.first->live() && p.second->live()) events->push_back(event_of(EventKind::kExit, p));
    } else if (i == pairs_.size() || before(now[j], pairs_[i])) {
      later_.push_back(event_of(EventKind::kEnter, now[j++]));
    } else {
      later_.push_back(event_of(EventKind::kStay, now[j++]));
      ++i;
    }
  }
  events->insert(events->end(), later_.begin(), later_.end());
}

// A pair has ended mid-dispatch once a callback disabled or deactivated either
// side (even if it came straight back: that is a new Enter next step).
bool PhysicsWorld::StillPaired(const Event& e) {
  return e.first->epoch_ == e.first_epoch && e.second->epoch_ == e.second_epoch &&
         e.first->isActiveAndEnabled() && e.second->isActiveAndEnabled();
}

// Colliders and components are freed only at the end of the frame, after every
// physics step, so the raw pointers taken at the step stay valid through it;
// whether they still take part is checked before every call.
bool PhysicsWorld::Deliver(const Event& e, const std::vector<Component*>& receivers,
                           Collider& other) {
  for (Component* c : receivers) {
    if (!StillPaired(e)) return false;
    if (!c->isActiveAndEnabled() || c->gameObject().destroyed()) continue;
    switch (e.kind) {
      case EventKind::kEnter:
        c->OnTriggerEnter(other);
        break;
      case EventKind::kStay:
        c->OnTriggerStay(other);
        break;
      case EventKind::kExit:
        c->OnTriggerExit(other);
        break;
    }
  }
  return true;
}

void PhysicsWorld::Dispatch(const std::vector<Event>& events) {
  auto snapshot = [](const GameObject& o, std::vector<Component*>* out) {
    out->clear();
    for (const auto& c : o.components()) out->push_back(c.get());
  };
  for (const Event& e : events) {
    if (!StillPaired(e)) continue;
    // Both lists as they stood when this pair's calls began.
    snapshot(e.first->gameObject(), &first_side_);
    snapshot(e.second->gameObject(), &second_side_);
    if (Deliver(e, first_side_, *e.second)) Deliver(e, second_side_, *e.first);
  }
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float max_distance,
                           RaycastHit* hit, const ColliderFilter& filter) const {
  RaycastHit best;
  bool found = false;
  CastRay(origin, direction, max_distance, filter, [&](const RaycastHit& h) {
    if (!found || h.distance < best.distance) best = h, found = true;
  });
  if (found && hit) *hit = best;
  return found;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction,
                                                 float max_distance,
                                                 const ColliderFilter& filter) const {
  std::vector<RaycastHit> hits;
  CastRay(origin, direction, max_distance, filter, [&](const RaycastHit& h) { hits.push_back(h); });
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance < b.distance;
  });
  return hits;
}

// FIXME: rays test every collider (bounds first); a few rays a frame do not need the grid.
void PhysicsWorld::CastRay(const Vec3& origin, const Vec3& direction, float max_distance,
                           const ColliderFilter& filter,
                           const std::function<void(const RaycastHit&)>& on_hit) const {
  float len = glm::length(direction);
  if (!FiniteVec(origin) || !FiniteVec(direction) || !(len > kMinRayDirection) ||
      !(max_distance >= 0.f))
    return;
  Vec3 dir = direction / len;
  // By index: a filter that adds a collider must not invalidate the walk.
  size_t count = colliders_.size();
  for (size_t k = 0; k < count && k < colliders_.size(); ++k) {
    Collider* c = colliders_[k];
    if (c->isTrigger || !c->live()) continue;
    if (filter && !filter(*c)) continue;
    WorldShape s = c->worldShape();
    if (!IsFinite(s) || !RayHitsBounds(BoundsOf(s), origin, dir, max_distance)) continue;
    RaycastHit h;
    if (!RayCastShape(s, origin, dir, max_distance, &h.distance, &h.normal)) continue;
    h.point = origin + dir * h.distance;
    h.collider = c;
    on_hit(h);
  }
}

bool PhysicsWorld::BlockedBySolid(const WorldShape& shape, const Collider* self,
                                  float above_y) const {
  // FIXME: walks every collider; fine for one walking player, a grid query would scale.
  Aabb box = BoundsOf(shape);
  for (const Collider* c : colliders_) {
    if (c == self || c->isTrigger || !c->live()) continue;
    if (&c->gameObject() == &self->gameObject()) continue;
    Aabb other = c->bounds();
    if (other.max.y <= above_y || !BoundsOverlap(box, other)) continue;
    if (ShapesOverlap(shape, c->worldShape())) return true;
  }
  return false;
}

}  // namespace ws
