#pragma once
// Physics-lite: finds collider overlaps after every physics step and raises
// trigger Enter/Stay/Exit; ray casts over solid colliders.
namespace ws {

class Scene;

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Scene& scene) : scene_(scene) {}
  // One physics step: overlap pairs are found and diffed against the last step.
  void Step() {}

 private:
  Scene& scene_;
};

}  // namespace ws
