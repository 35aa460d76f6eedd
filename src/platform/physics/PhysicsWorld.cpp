#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/WalkSurface.h"

namespace ws {

namespace {

constexpr float kMinRayDirection = 1e-8f;  // shorter directions say nowhere to go
// A collider whose shape stays the same for this many steps in a row (a second)
// is filed with the statics until it moves again.
constexpr int kSettleSteps = 50;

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
  if (c->settled_) statics_changed_ = true;
  c->settled_ = false;
  c->in_step_ = false;
  c->still_steps_ = 0;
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

// Whether a collider moved is read from its kept shape: the shape is worked out
// again only when its transform's version or its fields change, and counted as
// changed only when it comes out different.
void PhysicsWorld::Classify() {
  live_.clear();
  shapes_.clear();
  items_.clear();
  moving_triggers_ = 0;
  for (Collider* c : colliders_) {
    c->in_step_ = false;
    if (!c->live()) continue;  // settled ones stay filed, left out by in_step_
    const WorldShape& s = c->KeptShape();
    bool finite = c->shape_finite_;  // a NaN position overlaps nothing
    bool same = c->shape_changes_ == c->seen_changes_ && c->isTrigger == c->seen_trigger_;
    c->seen_changes_ = c->shape_changes_;
    c->seen_trigger_ = c->isTrigger;
    c->still_steps_ = same && finite ? std::min(c->still_steps_ + 1, kSettleSteps) : 0;
    bool settled = c->still_steps_ >= kSettleSteps;
    if (settled != c->settled_) {
      c->settled_ = settled;
      statics_changed_ = true;
    }
    if (!finite) continue;
    c->in_step_ = true;
    if (settled) continue;
    live_.push_back(c);
    shapes_.push_back(s);
    items_.push_back({c->shape_bounds_, &c->gameObject(), c->isTrigger});
    if (c->isTrigger) ++moving_triggers_;
  }
}

void PhysicsWorld::FileStatics() {
  statics_changed_ = false;
  statics_.clear();
  static_shapes_.clear();
  static_items_.clear();
  for (Collider* c : colliders_) {
    if (!c->settled_) continue;
    statics_.push_back(c);
    static_shapes_.push_back(c->shape_);  // unchanged since it settled
    static_items_.push_back({c->shape_bounds_, &c->gameObject(), c->isTrigger});
  }
  static_grid_.Build(static_items_, &candidates_);
  static_pairs_.clear();
  for (auto [i, j] : candidates_) {
    const WorldShape& a = static_shapes_[static_cast<size_t>(i)];
    const WorldShape& b = static_shapes_[static_cast<size_t>(j)];
    if (ShapesOverlap(a, b)) static_pairs_.emplace_back(i, j);
  }
}

void PhysicsWorld::KeepIfOverlapping(Collider* a, const WorldShape& sa, Collider* b,
                                     const WorldShape& sb, std::vector<Pair>* now) {
  if (b->serial_ < a->serial_) {
    if (ShapesOverlap(sb, sa)) now->push_back({b->serial_, a->serial_, b, a});
  } else if (ShapesOverlap(sa, sb)) {
    now->push_back({a->serial_, b->serial_, a, b});
  }
}

void PhysicsWorld::FindOverlaps(std::vector<Pair>* now) {
  Classify();
  if (statics_changed_) FileStatics();
  now->clear();
  // Moving against moving (a pair needs a trigger).
  if (moving_triggers_ > 0) {
    grid_.FindPairs(items_, &candidates_);
    for (auto [i, j] : candidates_)
      KeepIfOverlapping(live_[static_cast<size_t>(i)], shapes_[static_cast<size_t>(i)],
                        live_[static_cast<size_t>(j)], shapes_[static_cast<size_t>(j)], now);
  }
  // Moving against settled.
  for (size_t i = 0; i < live_.size(); ++i) {
    static_grid_.ForEachWanted(items_[i], [&](int j) {
      Collider* s = statics_[static_cast<size_t>(j)];
      if (s->in_step_)
        KeepIfOverlapping(live_[i], shapes_[i], s, static_shapes_[static_cast<size_t>(j)], now);
    });
  }
  // Settled against settled: their overlaps were found when they were filed.
  for (auto [i, j] : static_pairs_) {
    Collider* a = statics_[static_cast<size_t>(i)];
    Collider* b = statics_[static_cast<size_t>(j)];
    if (a->in_step_ && b->in_step_) now->push_back({a->serial_, b->serial_, a, b});
  }
  std::sort(now->begin(), now->end(), [](const Pair& x, const Pair& y) {
    return x.first_serial != y.first_serial ? x.first_serial < y.first_serial
                                            : x.second_serial < y.second_serial;
  });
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
    const WorldShape& s = c->KeptShape();
    if (!c->shape_finite_ || !RayHitsBounds(c->shape_bounds_, origin, dir, max_distance)) continue;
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
    const WorldShape& other_shape = c->KeptShape();
    const Aabb& other = c->shape_bounds_;
    if (other.max.y <= above_y || !BoundsOverlap(box, other)) continue;
    if (ShapesOverlap(shape, other_shape)) return true;
  }
  return false;
}

}  // namespace ws
