#pragma once
// The coffee counter the kitchen's pieces work with: the one awake in their own scene. Looked up
// in the scene rather than through the counter's static pointer, which outlives a scene that
// ends without its components being destroyed one by one (a new run, a test's next world).
#include "platform/engine/Scene.h"
#include "stations/CoffeeShopManager.h"

namespace kitchen {

inline CoffeeShopManager* CounterIn(ws::Scene& scene) {
  return scene.FindFirstActiveOfType<CoffeeShopManager>();
}

}  // namespace kitchen
