#pragma once
// The objects every scene holds: the data manager, the shared tick, the
// haptic and sound facades, the game manager, the player and the tutorial
// manager's object (inactive until the data manager wakes it). The station file
// holds them too; this bare frame is what starts when that file cannot be read.
namespace ws {
class Scene;
}

void BuildFrameObjects(ws::Scene& scene);
