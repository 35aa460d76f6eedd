#pragma once
// The tween engine: advanced once per frame after routines.
namespace ws {

class TweenEngine {
 public:
  void Update(float delta, float unscaled_delta) {
    (void)delta;
    (void)unscaled_delta;
  }
};

}  // namespace ws
