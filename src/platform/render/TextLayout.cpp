/*
 * Text goes through three stages before it becomes quads: Decode turns bytes into characters
 * carrying colour and weight, ToPieces turns those into glyphs with advances, and Wrap cuts the
 * pieces into lines. LayoutText runs the chain and then places each line in the rectangle. The
 * stages measure in bake pixels and the placement scales to canvas units, so the wrap width is
 * converted the other way first. Decode and ForEachDevanagariRun both step through the bytes with
 * NextCodepoint.
 */
#include "platform/render/TextLayout.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include "platform/render/TextShaper.h"

namespace ws {

namespace {
struct Char {
  uint32_t cp;
  Vec4 color;
  bool bold;
};

// One drawn step of a line: a DejaVu glyph for a character, or one glyph of a shaped
// Devanagari run. Bake pixels.
struct Piece {
  const Glyph* glyph = nullptr;  // nullptr: nothing to draw, the advance still moves on
  float advance = 0.f;
  Vec2 offset{0.f};
  Vec4 color{1.f};
  uint32_t cp = 0;  // the character for breaking (' ', '\n'); 0 inside a shaped run
};
using Line = std::vector<Piece>;

uint32_t Replacement() { return '?'; }

// An unknown name gives `fallback`, and a six-digit hex colour takes only its alpha from there.
// "#ff8000" reads the pairs at 1, 3 and 5 as 255, 128 and 0, giving about (1, 0.5, 0).
Vec4 NamedColor(std::string_view name, Vec4 fallback) {
  struct Named {
    const char* name;
    Vec4 color;
  };
  static const Named kNamed[] = {
      {"white", {1, 1, 1, 1}},      {"black", {0, 0, 0, 1}},     {"red", {1, 0.2f, 0.2f, 1}},
      {"green", {0.3f, 0.9f, 0.3f, 1}}, {"yellow", {1, 0.9f, 0.2f, 1}}, {"blue", {0.3f, 0.5f, 1, 1}},
      {"orange", {1, 0.6f, 0.1f, 1}},
  };
  for (const Named& n : kNamed)
    if (name == n.name) return n.color;
  if (name.size() >= 7 && name[0] == '#') {
    auto hex = [&](size_t at) {
      return float(std::strtol(std::string(name.substr(at, 2)).c_str(), nullptr, 16)) / 255.f;
    };
    Vec4 c(hex(1), hex(3), hex(5), name.size() >= 9 ? hex(7) : fallback.a);
    return c;
  }
  return fallback;
}

// Splits the text into characters with their colour, reading tags when rich.
std::vector<Char> Decode(std::string_view text, const TextStyle& style) {
  std::vector<Char> out;
  // The bottom entry is the style's own colour and is never popped, so back() stays valid even
  // with a stray closing tag.
  std::vector<Vec4> colors{style.color};
  bool bold = style.bold;
  size_t i = 0;
  while (i < text.size()) {
    if (style.rich && text[i] == '<') {
      size_t end = text.find('>', i);
      // A '<' with no '>' after it falls through and is drawn as an ordinary character.
      if (end != std::string_view::npos) {
        std::string_view tag = text.substr(i + 1, end - i - 1);
        if (tag.substr(0, 6) == "color=") {
          std::string_view value = tag.substr(6);
          // Drops the first and last characters: "red" with its quotes is 5 long, so the 3 in the
          // middle remain.
          if (!value.empty() && value.front() == '"') value = value.substr(1, value.size() - 2);
          colors.push_back(NamedColor(value, colors.back()));
        } else if (tag == "/color" && colors.size() > 1) {
          colors.pop_back();
        } else if (tag == "b") {
          bold = true;
        } else if (tag == "/b") {
          // Weight does not nest as colour does; the closing tag goes straight back to the style's
          // setting.
          bold = style.bold;
        }
        i = end + 1;
        continue;  // other tags (size, i) are dropped
      }
    }
    out.push_back({NextCodepoint(text, &i), colors.back(), bold});
  }
  return out;
}

// Characters to pieces: Devanagari runs go through the shaper (the run's colour is that
// of the character each glyph came from), everything else is looked up per code point.
std::vector<Piece> ToPieces(const FontAtlas& font, const std::vector<Char>& chars) {
  std::vector<Piece> out;
  out.reserve(chars.size());
  const float shaped_scale = font.ShapedScale();
  std::string run;
  std::vector<size_t> char_at_byte;  // run byte -> index in `chars`
  for (size_t i = 0; i < chars.size();) {
    const Char& c = chars[i];
    if (!font.hasDevanagari() || !IsDevanagari(c.cp)) {
      Piece p;
      p.glyph = font.Find(c.cp, c.bold);
      p.advance = p.glyph ? p.glyph->advance : 0.f;
      p.color = c.color;
      p.cp = c.cp;
      out.push_back(p);
      ++i;
      continue;
    }
    run.clear();
    char_at_byte.clear();
    size_t end = i;
    for (; end < chars.size() && IsDevanagari(chars[end].cp); ++end) {
      AppendUtf8(chars[end].cp, &run);
      // Every byte of the character just added maps to its index in `chars`, because the shaper
      // reports a glyph's origin as a byte offset in the run.
      char_at_byte.resize(run.size(), end);
    }
    for (const ShapedGlyph& g : font.Shape(run)) {
      Piece p;
      // The whole run uses the weight of its first character, while colour is looked up glyph by
      // glyph.
      p.glyph = font.FindShaped(g.id, c.bold);
      p.advance = g.advance * shaped_scale;
      p.offset = Vec2(g.x_offset, g.y_offset) * shaped_scale;
      p.color = chars[g.cluster < char_at_byte.size() ? char_at_byte[g.cluster] : i].color;
      out.push_back(p);
    }
    i = end;
  }
  return out;
}

// Breaks into lines at '\n' and, greedily at spaces, where a line would pass `width`.
std::vector<Line> Wrap(const std::vector<Piece>& pieces, float width) {
  std::vector<Line> lines(1);
  float line_w = 0.f;
  size_t last_space = std::string::npos;
  for (const Piece& p : pieces) {
    if (p.cp == '\n') {
      lines.emplace_back();
      line_w = 0.f;
      last_space = std::string::npos;
      continue;
    }
    auto& line = lines.back();
    // Taken before the push, so it is the index of the space itself in the current line.
    if (p.cp == ' ') last_space = line.size();
    line.push_back(p);
    line_w += p.advance;
    // A space may hang past the edge without causing a break, and a word with no space before it
    // on its line overflows uncut. A width of zero or less turns wrapping off.
    if (width > 0.f && line_w > width && last_space != std::string::npos && p.cp != ' ') {
      // The space at the break belongs to neither line: for "ab cd" last_space is 2, so the line
      // keeps pieces 0 and 1 and the rest starts at 3.
      Line rest(line.begin() + long(last_space) + 1, line.end());
      line.resize(last_space);
      lines.push_back(rest);
      line_w = 0.f;
      // The moved pieces already take up room on the new line, so its width restarts from their
      // sum.
      for (const Piece& r : rest) line_w += r.advance;
      last_space = std::string::npos;
    }
  }
  return lines;
}
}  // namespace

// Picks the shortest encoding for the code point: U+0915 falls in the three-byte range and becomes
// E0 A4 95.
void AppendUtf8(uint32_t cp, std::string* out) {
  if (cp < 0x80) {
    out->push_back(char(cp));
  } else if (cp < 0x800) {
    out->push_back(char(0xC0 | (cp >> 6)));
    out->push_back(char(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out->push_back(char(0xE0 | (cp >> 12)));
    out->push_back(char(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(char(0x80 | (cp & 0x3F)));
  } else {
    out->push_back(char(0xF0 | (cp >> 18)));
    out->push_back(char(0x80 | ((cp >> 12) & 0x3F)));
    out->push_back(char(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(char(0x80 | (cp & 0x3F)));
  }
}

// `*i` must be inside `s`. Each call moves it on by at least one byte, which the callers' loops
// need in order to end.
uint32_t NextCodepoint(std::string_view s, size_t* i) {
  unsigned char b = static_cast<unsigned char>(s[*i]);
  if (b < 0x80) {
    *i += 1;
    return b;
  }
  // The lead byte's high bits give the number of continuation bytes: 0xE0 shifted right by 4 is
  // 0xE, so two follow. Zero marks a stray continuation or invalid lead byte.
  size_t extra = (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : 0;
  if (extra == 0 || *i + extra >= s.size()) {
    *i += 1;
    return Replacement();
  }
  // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for one, two or three
  // further bytes.
  uint32_t cp = b & (0x3Fu >> extra);
  for (size_t k = 1; k <= extra; ++k) {
    unsigned char c = static_cast<unsigned char>(s[*i + k]);
    // Only the lead byte is consumed here, so a valid character right after a broken sequence is
    // still decoded.
    if ((c & 0xC0) != 0x80) {
      *i += 1;
      return Replacement();
    }
    cp = (cp << 6) | (c & 0x3Fu);
  }
  *i += extra + 1;
  return cp;
}

void LayoutText(const FontAtlas& font, std::string_view text, const TextStyle& style,
                Vec2 origin, Vec2 size, std::vector<TextQuad>* out) {
  if (!font.loaded() || text.empty() || style.size <= 0.f) return;
  const float scale = style.size / FontAtlas::kBakePixels;
  std::vector<Line> lines = Wrap(ToPieces(font, Decode(text, style)), size.x / scale);
  const float line_h = font.LineHeight() * scale;
  const float cap_h = font.Ascent() * scale;
  const float centre_y = origin.y + size.y * 0.5f;
  const float n = static_cast<float>(lines.size());
  for (size_t li = 0; li < lines.size(); ++li) {
    const auto& line = lines[li];
    float width = 0.f;
    for (const Piece& p : line) width += p.advance * scale;
    float x = origin.x;
    if (style.align == Text::Align::kCenter) x = origin.x + (size.x - width) * 0.5f;
    if (style.align == Text::Align::kRight) x = origin.x + size.x - width;
    // Centres the block of lines, y up, then lowers each baseline by half the ascent. With two
    // lines, line_h 40, cap_h 30 and centre_y 100, the baselines are 105 and 65.
    float baseline = centre_y + (n - 1.f) * line_h * 0.5f - float(li) * line_h - cap_h * 0.5f;
    for (const Piece& p : line) {
      const Glyph* g = p.glyph;
      // Glyphs without area, such as a space, add no quad but still move x below.
      if (g && g->x1 > g->x0) {
        const Vec2 at(x + p.offset.x * scale, baseline + p.offset.y * scale);
        out->push_back({{at.x + g->x0 * scale, at.y + g->y0 * scale},
                        {at.x + g->x1 * scale, at.y + g->y1 * scale},
                        {g->u0, g->v0},
                        {g->u1, g->v1},
                        p.color});
      }
      x += p.advance * scale;
    }
  }
}

void ForEachDevanagariRun(std::string_view text,
                          const std::function<void(std::string_view)>& fn) {
  size_t run_start = std::string_view::npos;
  for (size_t i = 0; i < text.size();) {
    const size_t at = i;
    const bool deva = IsDevanagari(NextCodepoint(text, &i));
    if (deva && run_start == std::string_view::npos) run_start = at;
    if (!deva && run_start != std::string_view::npos) {
      fn(text.substr(run_start, at - run_start));
      run_start = std::string_view::npos;
    }
  }
  // A run that reaches the end of the text has no following character to close it in the loop.
  if (run_start != std::string_view::npos) fn(text.substr(run_start));
}

}  // namespace ws
