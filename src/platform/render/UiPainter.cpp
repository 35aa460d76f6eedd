/*
 * Keeps the font atlas in a texture and draws a whole UiBatch with one indexed call. Init builds
 * the program, the texture and the vertex layout, and must succeed before Draw is used; both need
 * the GL context to be current, as does the destructor. Draw streams new vertices each time, while
 * the index buffer is kept and only grows, with index_quads_ recording how many quads it covers.
 * Blend and depth state are left to the caller.
 */
#include "platform/render/UiPainter.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/render/GpuMesh.h"
#include "platform/render/Shaders.h"

namespace ws {

namespace {
// With a vertex buffer bound, GL reads the pointer argument as a byte offset into it.
const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }
}

// Handles still at zero are skipped, so a painter whose Init never ran makes none of these GL
// calls.
UiPainter::~UiPainter() {
  if (vao_) gl::DeleteVertexArrays(1, &vao_);
  if (vertices_) gl::DeleteBuffers(1, &vertices_);
  if (indices_) gl::DeleteBuffers(1, &indices_);
  if (font_texture_) gl::DeleteTextures(1, &font_texture_);
}

bool UiPainter::Init(const FontAtlas& font, std::string* error) {
  if (!shader_.Build("ui", shaders::kUiVertex, shaders::kUiFragment, error)) return false;
  gl::GenTextures(1, &font_texture_);
  gl::BindTexture(GL_TEXTURE_2D, font_texture_);
  // The atlas has one byte per pixel, and GL's default expects rows padded to 4 bytes: a 510-pixel
  // row would be read as 512 and the picture would slant.
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Without a loaded font, a single zero texel takes the atlas's place. The shader reads it as far
  // outside any glyph, so letters vanish while shapes still draw.
  static const uint8_t kEmpty = 0;
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.loaded() ? font.width() : 1,
                 font.loaded() ? font.height() : 1, 0, GL_RED, GL_UNSIGNED_BYTE,
                 font.loaded() ? font.pixels().data() : &kEmpty);
  // Only level 0 is uploaded, and GL's default minifying filter wants mipmaps, without which the
  // texture would be incomplete. Linear filtering also blends the stored distances smoothly
  // between texels.
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  gl::GenVertexArrays(1, &vao_);
  gl::BindVertexArray(vao_);
  gl::GenBuffers(1, &vertices_);
  gl::GenBuffers(1, &indices_);
  gl::BindBuffer(GL_ARRAY_BUFFER, vertices_);
  // The vertex array remembers this binding, which is why it has to be bound first and why Draw
  // need not bind the indices again.
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  struct Attr {
    GLint size;
    size_t offset;
  };
  // The place in this table is the attribute location, so order and sizes must match locations 0
  // to 6 in kUiVertex.
  const Attr attrs[] = {{3, offsetof(UiVertex, position)}, {2, offsetof(UiVertex, local)},
                        {2, offsetof(UiVertex, half)},     {2, offsetof(UiVertex, uv)},
                        {4, offsetof(UiVertex, color)},    {4, offsetof(UiVertex, outline)},
                        {4, offsetof(UiVertex, params)}};
  for (GLuint i = 0; i < sizeof(attrs) / sizeof(attrs[0]); ++i) {
    gl::EnableVertexAttribArray(i);
    gl::VertexAttribPointer(i, attrs[i].size, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                            Offset(attrs[i].offset));
  }
  // Unbound here so that later index buffer bindings elsewhere cannot change this vertex array.
  gl::BindVertexArray(0);
  shader_.Use();
  // Texture unit 0, the one Draw binds the atlas to.
  shader_.Set("u_font", 0);
  shader_.Set("u_distance_scale", FontAtlas::kDistanceScale);
  return true;
}

void UiPainter::EnsureIndices(size_t quads) {
  if (quads <= index_quads_) return;
  // At least doubles, so a slowly growing UI seldom uploads again: the first 10 quads make room
  // for 256, and a later 300 make room for 768.
  size_t n = std::max(quads, index_quads_ * 2 + 256);
  std::vector<uint32_t> idx;
  idx.reserve(n * 6);
  // Two triangles share each quad's first and third corners: quad 1 gives 4, 5, 6 and 4, 6, 7. The
  // pattern does not depend on the batch, so earlier indices stay valid for every later one.
  for (uint32_t q = 0; q < n; ++q) {
    uint32_t b = q * 4;
    idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
  }
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(),
                 GL_STATIC_DRAW);
  index_quads_ = n;
}

int UiPainter::Draw(const UiBatch& batch, const Mat4& view_proj) {
  if (batch.empty()) return 0;
  shader_.Use();
  shader_.Set("u_view_proj", view_proj);
  gl::ActiveTexture(GL_TEXTURE0);
  gl::BindTexture(GL_TEXTURE_2D, font_texture_);
  gl::BindVertexArray(vao_);
  // Runs after the vertex array is bound, because the index buffer binding it makes belongs to
  // whichever one is current.
  EnsureIndices(batch.quads());
  StreamBuffer(GL_ARRAY_BUFFER, vertices_, batch.vertices().data(),
               batch.vertices().size() * sizeof(UiVertex));
  // The null pointer is offset 0 in the bound index buffer. Indices are drawn in order, so later
  // quads in the batch blend over earlier ones.
  gl::DrawElements(GL_TRIANGLES, GLsizei(batch.quads() * 6), GL_UNSIGNED_INT, nullptr);
  gl::BindVertexArray(0);
  return 1;
}

}  // namespace ws
