#pragma once
// --render-test: a small showcase of everything the renderer draws (four floor
// areas, props of every mesh kind, a walking character with its shadow, a
// queue, a see-through wall, a scrolling belt, particles, world labels and a
// HUD with every icon), added to the session's scene. It checks the renderer
// by eye and in the window test; the game never needs it.
namespace ws {
class Scene;
}

void BuildRenderTestScene(ws::Scene& scene);
