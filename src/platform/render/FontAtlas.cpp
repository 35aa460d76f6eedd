#include "platform/render/FontAtlas.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace ws {

namespace {
constexpr int kAtlasWidth = 1024;
constexpr int kAtlasMaxHeight = 2048;

// Where the font may be: shipped with the game first, then the system's copies.
std::vector<std::string> Candidates(const char* file) {
  std::vector<std::string> out;
#ifdef WS_ASSETS_DIR
  out.push_back(std::string(WS_ASSETS_DIR) + "/fonts/" + file);
#endif
  out.push_back(std::string("/usr/share/fonts/truetype/dejavu/") + file);
  out.push_back(std::string("/usr/share/fonts/TTF/") + file);
  out.push_back(std::string("/usr/share/fonts/dejavu/") + file);
  out.push_back(std::string("/usr/local/share/fonts/") + file);
  return out;
}

bool ReadFile(const std::string& path, std::vector<uint8_t>* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !out->empty();
}

bool FindFont(const char* file, std::vector<uint8_t>* ttf, std::string* path) {
  for (const std::string& p : Candidates(file))
    if (ReadFile(p, ttf)) {
      *path = p;
      return true;
    }
  return false;
}

// Printable ASCII, Latin-1 and the few symbols the game's texts use.
std::vector<uint32_t> Codepoints() {
  std::vector<uint32_t> cps;
  for (uint32_t c = 32; c < 127; ++c) cps.push_back(c);
  for (uint32_t c = 0xA0; c <= 0xFF; ++c) cps.push_back(c);
  for (uint32_t c : {0x2022u, 0x2026u, 0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du,
                     0x20ACu, 0x2190u, 0x2191u, 0x2192u, 0x2193u, 0x2605u, 0x2713u, 0x2715u})
    cps.push_back(c);
  return cps;
}
}  // namespace

bool FontAtlas::Load(std::string* error) {
  std::vector<uint8_t> bold_ttf, regular_ttf;
  std::string bold_path, regular_path;
  bool have_bold = FindFont("DejaVuSans-Bold.ttf", &bold_ttf, &bold_path);
  bool have_regular = FindFont("DejaVuSans.ttf", &regular_ttf, &regular_path);
  if (!have_bold && !have_regular) {
    *error = "no UI font found (DejaVuSans-Bold.ttf; install fonts-dejavu-core)";
    return false;
  }
  width_ = kAtlasWidth;
  height_ = 512;
  pixels_.assign(size_t(width_) * size_t(height_), 0);
  pen_x_ = pen_y_ = row_height_ = 0;
  // Each face stands in for the other when only one is installed.
  if (!BakeFace(have_bold ? bold_ttf : regular_ttf, true, error)) return false;
  if (!BakeFace(have_regular ? regular_ttf : bold_ttf, false, error)) return false;
  for (auto& face : glyphs_)
    for (auto& [cp, g] : face) {
      g.u0 /= float(width_);
      g.u1 /= float(width_);
      g.v0 /= float(height_);
      g.v1 /= float(height_);
    }
  source_ = have_bold ? bold_path : regular_path;
  return true;
}

bool FontAtlas::BakeFace(const std::vector<uint8_t>& ttf, bool bold, std::string* error) {
  stbtt_fontinfo info;
  if (!stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
    *error = "the UI font file is damaged";
    return false;
  }
  float scale = stbtt_ScaleForPixelHeight(&info, kBakePixels);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  if (bold) {
    line_height_ = float(ascent - descent + gap) * scale;
    int cx0, cy0, cx1, cy1;
    ascent_ = stbtt_GetCodepointBox(&info, 'H', &cx0, &cy0, &cx1, &cy1) ? float(cy1) * scale
                                                                         : float(ascent) * scale;
  }
  auto& table = glyphs_[bold ? 1 : 0];
  for (uint32_t cp : Codepoints()) {
    if (cp != ' ' && stbtt_FindGlyphIndex(&info, int(cp)) == 0) continue;
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info, int(cp), &advance, &bearing);
    Glyph g;
    g.advance = float(advance) * scale;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf = stbtt_GetCodepointSDF(&info, scale, int(cp), kPadding, kOnEdge,
                                               kDistanceScale, &w, &h, &xoff, &yoff);
    if (sdf) {
      if (pen_x_ + w + 1 > width_) {
        pen_x_ = 0;
        pen_y_ += row_height_ + 1;
        row_height_ = 0;
      }
      while (pen_y_ + h + 1 > height_ && height_ < kAtlasMaxHeight) {
        height_ *= 2;
        pixels_.resize(size_t(width_) * size_t(height_), 0);
      }
      if (pen_y_ + h + 1 > height_) {
        stbtt_FreeSDF(sdf, nullptr);
        break;  // atlas full: the rest fall back to '?'
      }
      for (int y = 0; y < h; ++y)
        std::memcpy(&pixels_[size_t(pen_y_ + y) * size_t(width_) + size_t(pen_x_)],
                    sdf + size_t(y) * size_t(w), size_t(w));
      stbtt_FreeSDF(sdf, nullptr);
      g.x0 = float(xoff);
      g.x1 = float(xoff + w);
      g.y0 = -float(yoff + h);  // stb's y runs down from the baseline
      g.y1 = -float(yoff);
      g.u0 = float(pen_x_);  // pixels until Load() knows the final height
      g.u1 = float(pen_x_ + w);
      g.v0 = float(pen_y_ + h);
      g.v1 = float(pen_y_);
      pen_x_ += w + 1;
      row_height_ = std::max(row_height_, h);
    }
    table.emplace(cp, g);
  }
  return true;
}

const Glyph* FontAtlas::Find(uint32_t codepoint, bool bold) const {
  const auto& face = glyphs_[bold ? 1 : 0];
  auto it = face.find(codepoint);
  if (it != face.end()) return &it->second;
  it = face.find('?');
  return it == face.end() ? nullptr : &it->second;
}

}  // namespace ws
