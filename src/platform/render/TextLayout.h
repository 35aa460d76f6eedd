#pragma once
// Lays a label's text out in its rectangle: UTF-8, line breaks, word wrap at
// the rectangle's width, left/centre/right alignment, lines centred
// vertically, and (rich text) <color=#rrggbb> and <b> tags. Runs of Devanagari are
// shaped and drawn from the Devanagari face's glyphs; the rest per code point.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/FontAtlas.h"
#include "platform/ui/Text.h"

namespace ws {

struct TextStyle {
  float size = 32.f;  // canvas units
  Text::Align align = Text::Align::kCenter;
  bool bold = true;
  bool rich = false;
  Vec4 color{1.f};
};

// One glyph's quad in canvas units (y up) with its atlas corners and colour.
struct TextQuad {
  Vec2 min, max;
  Vec2 uv_min, uv_max;
  Vec4 color;
};

// `origin`/`size`: the rectangle's bottom-left corner and size in canvas units.
void LayoutText(const FontAtlas& font, std::string_view text, const TextStyle& style,
                Vec2 origin, Vec2 size, std::vector<TextQuad>* out);

// Decodes one UTF-8 character at `i` and moves past it (bad bytes read as '?').
uint32_t NextCodepoint(std::string_view s, size_t* i);
void AppendUtf8(uint32_t codepoint, std::string* out);

// Calls `fn` with each run of Devanagari characters in `text`, as the layout shapes them.
void ForEachDevanagariRun(std::string_view text, const std::function<void(std::string_view)>& fn);

}  // namespace ws
