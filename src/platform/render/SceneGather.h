#pragma once
// Walks the scene once per frame and fills the draw list: every active mesh
// renderer as an instance of its mesh (posed by its Animator), blob shadows
// and live particles.
#include "platform/graphics/Camera.h"
#include "platform/render/DrawList.h"

namespace ws {

class Scene;

// Meshes wholly outside `view_proj`'s frustum are left out of the draw lists
// (they still cast and take blob shadows, which may reach into the picture).
void GatherScene(const Scene& scene, const CameraView& view, const Mat4& view_proj, double time,
                 DrawList* out);

}  // namespace ws
