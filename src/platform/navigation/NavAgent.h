#pragma once
// NavAgent: a walker on the baked walk mesh (one DetourCrowd agent each). While
// enabled, the crowd moves it toward its destination every frame (frame step 7)
// and its velocity turns it; while disabled it is off the crowd and its
// transform is free for tweens and scripted moves.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace ws {

class NavAgent : public Component {
 public:
  float speed = 3.5f;         // metres per second at full pace
  float acceleration = 12.f;  // metres per second squared
  float radius = 0.3f;        // for avoiding other walkers
  float height = 1.8f;
  float angularSpeed = 720.f;  // degrees per second the facing turns toward the velocity

  // Heads for `target` (snapped to the nearest walkable point). Returns false
  // when no walk mesh point is near it; the agent then stands.
  bool SetDestination(const Vec3& target);
  const Vec3& destination() const { return destination_; }
  bool hasDestination() const { return has_destination_; }
  void ResetPath();               // stand still where it is
  Vec3 velocity() const;          // metres per second, as the crowd moves it
  float remainingDistance() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Used by the navigation world.
  int crowd_index = -1;
  bool destination_dirty = false;

 private:
  Vec3 destination_{0.f};
  bool has_destination_ = false;
};

}  // namespace ws
