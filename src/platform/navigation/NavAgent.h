#pragma once
// NavAgent: a walker on the baked walk mesh (one DetourCrowd agent each). While
// enabled, the crowd moves it toward its destination every frame (frame step 7)
// and its velocity turns it; while disabled it is off the crowd and its
// transform is free for tweens and scripted moves. It joins the crowd where its
// transform stands at the next crowd step, so an agent switched on after a
// tween starts from where the tween left it.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace ws {

class NavigationWorld;

class NavAgent : public Component {
 public:
  static constexpr float kDefaultSpeed = 3.5f;
  static constexpr float kDefaultAcceleration = 12.f;
  static constexpr float kDefaultRadius = 0.3f;
  static constexpr float kDefaultHeight = 1.8f;
  static constexpr float kDefaultAngularSpeed = 720.f;

  float speed = kDefaultSpeed;                // metres per second at full pace
  float acceleration = kDefaultAcceleration;  // metres per second squared
  float radius = kDefaultRadius;              // for avoiding other walkers
  float height = kDefaultHeight;
  float angularSpeed = kDefaultAngularSpeed;  // degrees per second the facing turns toward the velocity
  float baseOffset = 0.f;      // the object's origin stands this far above the walk mesh
  bool isStopped = false;      // keeps the destination but stands still while set

  // Heads for `target` (snapped to the nearest walkable point). Returns false
  // when no walk mesh point is near it; the agent then stands. Before the walk
  // mesh is baked the target is kept (the agent heads off once it is) and the
  // answer is false.
  bool SetDestination(const Vec3& target);
  // The target as it was asked for (not the snapped point).
  const Vec3& destination() const { return destination_; }
  bool hasDestination() const { return has_destination_; }
  void ResetPath();               // stand still where it is
  Vec3 velocity() const;          // metres per second, as the crowd moves it
  // Along the path still to walk; the straight distance while the path is being found.
  float remainingDistance() const;
  // Walking on the crowd now (enabled, the mesh baked and a mesh point under it).
  bool onCrowd() const { return crowd_index >= 0; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Used by the navigation world.
  int crowd_index = -1;
  bool destination_dirty = false;
  int world_index = -1;        // place in the world's list of enabled agents
  bool placement_dirty = true;  // join (or rejoin) the crowd where the transform stands
  Vec3 crowd_position{0.f};     // where the world last put the transform (or tried to)

 private:
  friend class NavigationWorld;

  Vec3 destination_{0.f};
  bool has_destination_ = false;
  NavigationWorld* world_ = nullptr;  // set while joined; the world clears it when it goes
};

}  // namespace ws
