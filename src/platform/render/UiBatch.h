#pragma once
// UI quads for one pass (the screen overlay or the world-space labels), in
// drawing order. The shader draws each quad's shape from its kind: a rect,
// rounded rect, circle, a named icon, or a glyph of the font (fill or outline),
// all as signed distances, so edges stay smooth at any size.
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace ws {

enum UiKind : int {
  kUiRect = 0,
  kUiRounded = 1,
  kUiCircle = 2,
  kUiGlyph = 3,
  kUiGlyphOutline = 4,
  kUiIconBase = 10,  // + icon id
};

// The procedural icons (UiIconId("coin") == 1, ...); 0 for an unknown name.
int UiIconId(std::string_view name);

struct UiVertex {
  Vec3 position;  // drawable pixels (screen pass) or metres (world pass)
  Vec2 local;     // shapes: canvas units from the quad's centre; glyphs: atlas texels
  Vec2 half;      // half the quad's size in canvas units
  Vec2 uv;        // glyphs: atlas coordinates
  Vec4 color;
  Vec4 outline;   // outline colour
  Vec4 params;    // kind, outline width, fill amount, fill method * 4 + fill origin
};

class UiBatch {
 public:
  // Where a quad's own corners land: out = base + x_axis * u + y_axis * v.
  struct Frame {
    Vec3 base{0.f};
    Vec3 x_axis{1.f, 0.f, 0.f};
    Vec3 y_axis{0.f, 1.f, 0.f};
    Vec3 At(Vec2 p) const { return base + x_axis * p.x + y_axis * p.y; }
  };

  void Clear() { vertices_.clear(); }
  bool empty() const { return vertices_.empty(); }
  size_t quads() const { return vertices_.size() / 4; }
  const std::vector<UiVertex>& vertices() const { return vertices_; }

  // A shape quad whose own rectangle spans `origin` + (0..size) in `frame`.
  void AddShape(const Frame& frame, Vec2 origin, Vec2 size, Vec4 color, int kind,
                Vec4 outline_color = Vec4(0.f), float outline_width = 0.f,
                float fill_amount = 1.f, int fill_code = 0);
  // A glyph quad from `min` to `max` (own units) with its atlas corners.
  void AddGlyph(const Frame& frame, Vec2 min, Vec2 max, Vec2 uv_min, Vec2 uv_max, Vec2 atlas_size,
                Vec4 color, bool outline, Vec4 outline_color, float outline_texels);

 private:
  std::vector<UiVertex> vertices_;
};

}  // namespace ws
