#pragma once
// The objects every scene holds, written in assets/frame.json: the shared
// tick, the tutorial manager's object (inactive until the data manager wakes
// it), the data manager, the haptic and sound facades, the game manager and
// the player. The station file includes that file and adds its wiring; the
// bare frame is that file alone, what starts when the station cannot be read.
namespace ws {
class Scene;
}

// Loads the frame file into `scene` with the running session's templates; false, with an error
// line, when the file cannot be read.
bool BuildFrameObjects(ws::Scene& scene);
