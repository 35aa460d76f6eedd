#include "platform/render/TextLayout.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace ws {

namespace {
struct Char {
  uint32_t cp;
  Vec4 color;
  bool bold;
};

uint32_t Replacement() { return '?'; }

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
  std::vector<Vec4> colors{style.color};
  bool bold = style.bold;
  size_t i = 0;
  while (i < text.size()) {
    if (style.rich && text[i] == '<') {
      size_t end = text.find('>', i);
      if (end != std::string_view::npos) {
        std::string_view tag = text.substr(i + 1, end - i - 1);
        if (tag.substr(0, 6) == "color=") {
          std::string_view value = tag.substr(6);
          if (!value.empty() && value.front() == '"') value = value.substr(1, value.size() - 2);
          colors.push_back(NamedColor(value, colors.back()));
        } else if (tag == "/color" && colors.size() > 1) {
          colors.pop_back();
        } else if (tag == "b") {
          bold = true;
        } else if (tag == "/b") {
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

float Advance(const FontAtlas& font, const Char& c) {
  const Glyph* g = font.Find(c.cp, c.bold);
  return g ? g->advance : 0.f;
}

// Breaks into lines at '\n' and, greedily at spaces, where a line would pass `width`.
std::vector<std::vector<Char>> Wrap(const FontAtlas& font, const std::vector<Char>& chars,
                                    float width) {
  std::vector<std::vector<Char>> lines(1);
  float line_w = 0.f;
  size_t last_space = std::string::npos;
  for (const Char& c : chars) {
    if (c.cp == '\n') {
      lines.emplace_back();
      line_w = 0.f;
      last_space = std::string::npos;
      continue;
    }
    auto& line = lines.back();
    if (c.cp == ' ') last_space = line.size();
    line.push_back(c);
    line_w += Advance(font, c);
    if (width > 0.f && line_w > width && last_space != std::string::npos && c.cp != ' ') {
      std::vector<Char> rest(line.begin() + long(last_space) + 1, line.end());
      line.resize(last_space);
      lines.push_back(rest);
      line_w = 0.f;
      for (const Char& r : rest) line_w += Advance(font, r);
      last_space = std::string::npos;
    }
  }
  return lines;
}
}  // namespace

uint32_t NextCodepoint(std::string_view s, size_t* i) {
  unsigned char b = static_cast<unsigned char>(s[*i]);
  if (b < 0x80) {
    *i += 1;
    return b;
  }
  size_t extra = (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : 0;
  if (extra == 0 || *i + extra >= s.size()) {
    *i += 1;
    return Replacement();
  }
  uint32_t cp = b & (0x3Fu >> extra);
  for (size_t k = 1; k <= extra; ++k) {
    unsigned char c = static_cast<unsigned char>(s[*i + k]);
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
  std::vector<std::vector<Char>> lines = Wrap(font, Decode(text, style), size.x / scale);
  const float line_h = font.LineHeight() * scale;
  const float cap_h = font.Ascent() * scale;
  const float centre_y = origin.y + size.y * 0.5f;
  const float n = static_cast<float>(lines.size());
  for (size_t li = 0; li < lines.size(); ++li) {
    const auto& line = lines[li];
    float width = 0.f;
    for (const Char& c : line) width += Advance(font, c) * scale;
    float x = origin.x;
    if (style.align == Text::Align::kCenter) x = origin.x + (size.x - width) * 0.5f;
    if (style.align == Text::Align::kRight) x = origin.x + size.x - width;
    float baseline = centre_y + (n - 1.f) * line_h * 0.5f - float(li) * line_h - cap_h * 0.5f;
    for (const Char& c : line) {
      const Glyph* g = font.Find(c.cp, c.bold);
      if (!g) continue;
      if (g->x1 > g->x0) {
        out->push_back({{x + g->x0 * scale, baseline + g->y0 * scale},
                        {x + g->x1 * scale, baseline + g->y1 * scale},
                        {g->u0, g->v0},
                        {g->u1, g->v1},
                        c.color});
      }
      x += g->advance * scale;
    }
  }
}

}  // namespace ws
