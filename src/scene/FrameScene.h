#pragma once
// The objects every scene holds: the data manager, the shared tick, the
// haptic and sound facades, the game manager, the player and the tutorial
// manager's object (inactive until the data manager wakes it).
namespace ws {
class Scene;
}

void BuildFrameObjects(ws::Scene& scene);
