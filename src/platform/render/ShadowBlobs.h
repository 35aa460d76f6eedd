#pragma once
// Blob shadows: a soft dark patch under each shadow-casting model, laid on the
// highest surface below it. The parts of one model (an object whose parts are
// its children) share one blob; a group too large for a blob (the whole
// station) falls back to one blob per part, and parts too large, or flat, get
// none.
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/DrawList.h"

namespace ws {

struct ShadowBox {
  Vec3 lo, hi;        // world-space bounds
  const void* part;   // the renderer
  const void* group;  // the model it belongs to
};

// `casters` cast, `receivers` catch (opaque renderers with a flat top). Blobs lean away
// from the sun by `lean` (x, z) per metre of the caster's height.
void BuildShadowBlobs(const std::vector<ShadowBox>& casters,
                      const std::vector<ShadowBox>& receivers, Vec2 lean,
                      std::vector<ShadowBlob>* out);

}  // namespace ws
