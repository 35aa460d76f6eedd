#pragma once
// Physics-lite: after every physics step, finds the collider overlaps that
// involve a trigger and raises Enter / Stay / Exit against the last step; ray
// casts over solid colliders; holds the surface characters walk on.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/physics/Broadphase.h"
#include "platform/physics/Shapes.h"

namespace ws {

class Collider;
class Component;
class Scene;
class WalkSurface;

struct RaycastHit {
  Vec3 point{0.f};
  Vec3 normal{0.f};
  float distance = 0.f;
  Collider* collider = nullptr;  // valid for the current frame
};

// Which solid colliders a ray may hit (e.g. by tag); empty lets every one through.
using ColliderFilter = std::function<bool(const Collider&)>;

inline constexpr float kRayUnbounded = std::numeric_limits<float>::infinity();

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // One physics step: overlap pairs are found and diffed against the last step.
  void Step();

  // The nearest solid, live collider the ray enters within `max_distance`.
  // A ray that starts inside a collider does not hit that one.
  bool Raycast(const Vec3& origin, const Vec3& direction, float max_distance = kRayUnbounded,
               RaycastHit* hit = nullptr, const ColliderFilter& filter = {}) const;
  // Every such collider along the ray, nearest first.
  std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                     float max_distance = kRayUnbounded,
                                     const ColliderFilter& filter = {}) const;

  // True when `shape` overlaps a live solid collider other than `self` whose top stands
  // higher than `above_y` (so floors under the feet never block).
  bool BlockedBySolid(const WorldShape& shape, const Collider* self, float above_y) const;

  // Null puts back flat ground at y = 0.
  void SetWalkSurface(std::shared_ptr<WalkSurface> surface);
  WalkSurface& walkSurface() const { return *walk_surface_; }

  Scene& scene() const { return scene_; }
  int colliderCount() const { return static_cast<int>(colliders_.size()); }
  int pairCount() const { return static_cast<int>(pairs_.size()); }

 private:
  friend class Collider;

  struct Pair {
    uint64_t first_serial;
    uint64_t second_serial;
    Collider* first;
    Collider* second;
  };
  enum class EventKind { kEnter, kStay, kExit };
  struct Event {
    EventKind kind;
    Collider* first;
    Collider* second;
    uint32_t first_epoch;
    uint32_t second_epoch;
  };

  void Register(Collider* c);
  void Unregister(Collider* c);
  void DropPairs(Collider* c);

  // Works out every live collider's shape for this step and sorts them into
  // moving ones (items_) and settled ones (filed in statics_).
  void Classify();
  void FileStatics();
  // Keeps (a, b) when their shapes overlap; tested with the earlier collider first.
  static void KeepIfOverlapping(Collider* a, const WorldShape& sa, Collider* b,
                                const WorldShape& sb, std::vector<Pair>* now);
  void FindOverlaps(std::vector<Pair>* now);
  void DiffAgainstLast(const std::vector<Pair>& now, std::vector<Event>* events);
  void Dispatch(const std::vector<Event>& events);
  static bool StillPaired(const Event& e);
  static bool Deliver(const Event& e, const std::vector<Component*>& receivers, Collider& other);
  void CastRay(const Vec3& origin, const Vec3& direction, float max_distance,
               const ColliderFilter& filter,
               const std::function<void(const RaycastHit&)>& on_hit) const;

  Scene& scene_;
  std::vector<Collider*> colliders_;  // registered, in registration order
  std::vector<Pair> pairs_;           // overlapping at the last step, sorted by serials
  uint64_t next_serial_ = 0;
  bool stepping_ = false;
  std::shared_ptr<WalkSurface> walk_surface_;
  // Colliders whose shape has stayed put a while are filed once, with the pairs
  // among themselves; they are filed again only when that set changes.
  StaticGrid static_grid_;
  std::vector<Collider*> statics_;
  std::vector<WorldShape> static_shapes_;
  std::vector<std::pair<int, int>> static_pairs_;  // overlapping, by index in statics_
  bool statics_changed_ = false;
  // Scratch kept between steps so a step allocates nothing once warmed up.
  GridBroadphase grid_;
  std::vector<Collider*> live_;  // the moving ones, in serial order
  std::vector<WorldShape> shapes_;
  std::vector<BroadphaseItem> items_;
  std::vector<BroadphaseItem> static_items_;
  int moving_triggers_ = 0;
  std::vector<std::pair<int, int>> candidates_;
  std::vector<Pair> next_pairs_;
  std::vector<Event> events_;
  std::vector<Event> later_;
  std::vector<Component*> first_side_;
  std::vector<Component*> second_side_;
};

}  // namespace ws
