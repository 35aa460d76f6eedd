#pragma once
// The GPU side of the UI: the font atlas texture, the UI program and a stream
// of quads; one draw call per batch.
#include "platform/engine/Math.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/GlShader.h"
#include "platform/render/UiBatch.h"

namespace ws {

class UiPainter {
 public:
  ~UiPainter();
  bool Init(const FontAtlas& font, std::string* error);
  // Draws the batch with `view_proj` (pixels or world to clip space); returns draw calls.
  int Draw(const UiBatch& batch, const Mat4& view_proj);

 private:
  void EnsureIndices(size_t quads);
  GlShader shader_;
  GLuint vao_ = 0, vertices_ = 0, indices_ = 0, font_texture_ = 0;
  size_t index_quads_ = 0;
};

}  // namespace ws
