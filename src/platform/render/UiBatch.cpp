/*
 * Turns shapes and glyphs into runs of four vertices that carry everything the shader needs to
 * draw them. Corner positions go through the Frame, so the same code serves flat and world-space
 * quads, while local coordinates stay in the quad's own units. Vertices are only appended, so call
 * order is drawing order.
 */
#include "platform/render/UiBatch.h"

#include <array>

namespace ws {

int UiIconId(std::string_view name) {
  // Ids match the icon functions in the UI shader (UiShaders.cpp).
  static constexpr std::array<std::string_view, 26> kNames = {
      "",       "coin",  "star",  "ticket", "roll",  "lock",  "arrow",  "check",
      "cross",  "plus",  "heart", "person", "clock", "hand",  "play",   "train",
      "cup",    "trash", "bag",   "gear",   "money", "video", "sound",  "vibrate",
      "donut",  "sandwich"};
  struct Alias {
    std::string_view name;
    int id;
  };
  static constexpr Alias kAliases[] = {
      {"paper", 4},   {"paperroll", 4}, {"paper_roll", 4}, {"close", 8},   {"staff", 11},
      {"worker", 11}, {"timer", 12},    {"tap", 13},       {"ad", 21},     {"coffee", 16},
      {"garbage", 17}, {"bin", 17},     {"settings", 19},  {"cash", 20},   {"music", 22},
      {"haptics", 23}, {"up", 6},       {"ok", 7},
  };
  // Starts at 1 because entry 0 is the empty name, which shares id 0 with unknown names.
  for (size_t i = 1; i < kNames.size(); ++i)
    if (name == kNames[i]) return static_cast<int>(i);
  for (const Alias& a : kAliases)
    if (name == a.name) return a.id;
  return 0;
}

void UiBatch::AddShape(const Frame& frame, Vec2 origin, Vec2 size, Vec4 color, int kind,
                       Vec4 outline_color, float outline_width, float fill_amount, int fill_code) {
  Vec2 half = size * 0.5f;
  Vec4 params(float(kind), outline_width, fill_amount, float(fill_code));
  const Vec2 corners[4] = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
  for (const Vec2& c : corners) {
    Vec2 own = origin + c * size;
    // Local coordinates are measured from the centre: a 40 by 20 quad runs from (-20, -10) to (20,
    // 10).
    vertices_.push_back({frame.At(own), (c - 0.5f) * size, half, c, color, outline_color, params});
  }
}

void UiBatch::AddGlyph(const Frame& frame, Vec2 min, Vec2 max, Vec2 uv_min, Vec2 uv_max,
                       Vec2 atlas_size, Vec4 color, bool outline, Vec4 outline_color,
                       float outline_texels) {
  Vec4 params(float(outline ? kUiGlyphOutline : kUiGlyph), outline_texels, 1.f, 0.f);
  const Vec2 corners[4] = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
  Vec2 half = (max - min) * 0.5f;
  for (const Vec2& c : corners) {
    Vec2 own = min + c * (max - min);
    Vec2 uv = uv_min + c * (uv_max - uv_min);
    // Here the local coordinates are texels instead: a uv of 0.5 in a 512-wide atlas gives 256.
    vertices_.push_back({frame.At(own), uv * atlas_size, half, uv, color, outline_color, params});
  }
}

}  // namespace ws
