#pragma once
// Walks the scene once per frame and fills the draw list: every active mesh
// renderer as an instance of its mesh (posed by its Animator), blob shadows
// and live particles.
#include "platform/graphics/Camera.h"
#include "platform/render/DrawList.h"

namespace ws {

class Scene;

void GatherScene(const Scene& scene, const CameraView& view, double time, DrawList* out);

}  // namespace ws
