#pragma once
// Turns the UI model into quads: screen canvases in sorting order for the
// overlay pass, world canvases (labels and bars over the station) as
// camera-facing billboards, farthest first. Layout comes from UiLayout, so what
// is drawn is exactly what touches hit.
#include <vector>

#include "platform/graphics/Camera.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/UiBatch.h"

namespace ws {

class Canvas;

// `canvases`: the scene's live canvases on active objects, in scene order (as GatherScene
// lists them). `drawable`: the framebuffer size in pixels; quads come out in pixels, y up.
void GatherScreenUi(const std::vector<const Canvas*>& canvases, const FontAtlas& font,
                    Vec2 drawable, UiBatch* out);
void GatherWorldUi(const std::vector<const Canvas*>& canvases, const FontAtlas& font,
                   const CameraView& view, UiBatch* out);

// A label straight in pixels (y up from the bottom-left), for the stats overlay and the
// autoplay banner; `centred` centres it in its box instead of starting at its left edge.
void AddScreenLabel(const FontAtlas& font, std::string_view text, Vec2 origin, Vec2 size,
                    float font_size, Vec4 color, UiBatch* out, bool centred = false);

}  // namespace ws
