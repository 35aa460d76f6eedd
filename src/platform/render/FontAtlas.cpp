#include "platform/render/FontAtlas.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/storage/AssetDir.h"

namespace ws {

namespace {
constexpr int kAtlasWidth = 1024;
constexpr int kAtlasMaxHeight = 2048;
// Glyphs are rendered on this many threads at most (their packing stays in order).
constexpr unsigned kMaxBakeThreads = 8;

// The cache file: a header, both faces' glyph tables, the pixels, then a hash of
// everything before it. Bumped whenever the bake or the layout changes.
constexpr char kCacheMagic[8] = {'W', 'S', 'F', 'O', 'N', 'T', '\r', '\n'};
constexpr uint32_t kCacheVersion = 1;
constexpr uint64_t kFnvOffset = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

struct CacheHeader {
  char magic[8];
  uint32_t version;
  uint32_t header_bytes;
  uint64_t key;
  int32_t width, height;
  float line_height, ascent;
  uint32_t glyphs[2];  // [regular, bold]
};
static_assert(sizeof(CacheHeader) == 48, "the cache header is laid out without padding");

struct CachedGlyph {
  uint32_t codepoint;
  Glyph glyph;
};
static_assert(sizeof(CachedGlyph) == 40, "glyph records are laid out without padding");

uint64_t Fnv(const void* bytes, size_t count, uint64_t h = kFnvOffset) {
  const auto* p = static_cast<const uint8_t*>(bytes);
  for (size_t i = 0; i < count; ++i) h = (h ^ p[i]) * kFnvPrime;
  return h;
}

// Where the font may be: shipped with the game first, then the system's copies.
std::vector<std::string> Candidates(const char* file) {
  std::vector<std::string> out;
  out.push_back(ws::AssetPath(std::string("fonts/") + file));
  out.push_back(std::string("/usr/share/fonts/truetype/dejavu/") + file);
  out.push_back(std::string("/usr/share/fonts/TTF/") + file);
  out.push_back(std::string("/usr/share/fonts/dejavu/") + file);
  out.push_back(std::string("/usr/local/share/fonts/") + file);
  return out;
}

bool ReadFile(const std::string& path, std::vector<uint8_t>* out) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  out->clear();
  uint8_t chunk[1 << 16];
  size_t n = 0;
  while ((n = std::fread(chunk, 1, sizeof(chunk), f)) > 0) out->insert(out->end(), chunk, chunk + n);
  std::fclose(f);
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

bool FontAtlas::Load(const std::string& cache_path, std::string* error) {
  std::vector<uint8_t> bold_ttf, regular_ttf;
  std::string bold_path, regular_path;
  bool have_bold = FindFont("DejaVuSans-Bold.ttf", &bold_ttf, &bold_path);
  bool have_regular = FindFont("DejaVuSans.ttf", &regular_ttf, &regular_path);
  if (!have_bold && !have_regular) {
    *error = "no UI font found (DejaVuSans-Bold.ttf; install fonts-dejavu-core)";
    return false;
  }
  source_ = have_bold ? bold_path : regular_path;
  // Each face stands in for the other when only one is installed.
  const std::vector<uint8_t>& bold_face = have_bold ? bold_ttf : regular_ttf;
  const std::vector<uint8_t>& regular_face = have_regular ? regular_ttf : bold_ttf;
  // The key: both faces' bytes, the bake's numbers and the code points asked for.
  const float numbers[5] = {kBakePixels, float(kPadding), float(kOnEdge), kDistanceScale,
                            float(kAtlasWidth)};
  const std::vector<uint32_t> cps = Codepoints();
  uint64_t key = Fnv(bold_face.data(), bold_face.size());
  key = Fnv(regular_face.data(), regular_face.size(), key);
  key = Fnv(numbers, sizeof(numbers), key);
  key = Fnv(cps.data(), cps.size() * sizeof(uint32_t), key);
  if (!cache_path.empty() && ReadCache(cache_path, key)) {
    from_cache_ = true;
    return true;
  }
  width_ = kAtlasWidth;
  height_ = 512;
  pixels_.assign(size_t(width_) * size_t(height_), 0);
  pen_x_ = pen_y_ = row_height_ = 0;
  if (!BakeFace(bold_face, true, error) || !BakeFace(regular_face, false, error)) {
    width_ = height_ = 0;
    pixels_.clear();
    return false;
  }
  for (auto& face : glyphs_)
    for (auto& [cp, g] : face) {
      g.u0 /= float(width_);
      g.u1 /= float(width_);
      g.v0 /= float(height_);
      g.v1 /= float(height_);
    }
  if (!cache_path.empty()) WriteCache(cache_path, key);
  return true;
}

bool FontAtlas::ReadCache(const std::string& path, uint64_t key) {
  std::vector<uint8_t> bytes;
  if (!ReadFile(path, &bytes) || bytes.size() < sizeof(CacheHeader) + sizeof(uint64_t)) return false;
  CacheHeader h{};
  std::memcpy(&h, bytes.data(), sizeof(h));
  if (std::memcmp(h.magic, kCacheMagic, sizeof(kCacheMagic)) != 0 || h.version != kCacheVersion ||
      h.header_bytes != sizeof(CacheHeader) || h.key != key)
    return false;
  if (h.width != kAtlasWidth || h.height <= 0 || h.height > kAtlasMaxHeight) return false;
  const size_t glyph_bytes = (size_t(h.glyphs[0]) + size_t(h.glyphs[1])) * sizeof(CachedGlyph);
  const size_t pixel_bytes = size_t(h.width) * size_t(h.height);
  if (h.glyphs[0] > 0x10000 || h.glyphs[1] > 0x10000 ||
      bytes.size() != sizeof(CacheHeader) + glyph_bytes + pixel_bytes + sizeof(uint64_t))
    return false;
  uint64_t stored = 0;
  std::memcpy(&stored, bytes.data() + bytes.size() - sizeof(stored), sizeof(stored));
  if (Fnv(bytes.data(), bytes.size() - sizeof(stored)) != stored) return false;
  const uint8_t* at = bytes.data() + sizeof(CacheHeader);
  for (int face = 0; face < 2; ++face) {
    glyphs_[face].clear();
    for (uint32_t i = 0; i < h.glyphs[face]; ++i, at += sizeof(CachedGlyph)) {
      CachedGlyph g;
      std::memcpy(&g, at, sizeof(g));
      glyphs_[face].emplace(g.codepoint, g.glyph);
    }
  }
  pixels_.assign(at, at + pixel_bytes);
  width_ = h.width;
  height_ = h.height;
  line_height_ = h.line_height;
  ascent_ = h.ascent;
  return true;
}

void FontAtlas::WriteCache(const std::string& path, uint64_t key) const {
  CacheHeader h{};
  std::memcpy(h.magic, kCacheMagic, sizeof(kCacheMagic));
  h.version = kCacheVersion;
  h.header_bytes = sizeof(CacheHeader);
  h.key = key;
  h.width = width_;
  h.height = height_;
  h.line_height = line_height_;
  h.ascent = ascent_;
  h.glyphs[0] = uint32_t(glyphs_[0].size());
  h.glyphs[1] = uint32_t(glyphs_[1].size());
  std::vector<uint8_t> bytes(reinterpret_cast<const uint8_t*>(&h),
                             reinterpret_cast<const uint8_t*>(&h) + sizeof(h));
  for (const auto& face : glyphs_)
    for (const auto& [cp, g] : face) {
      CachedGlyph record{cp, g};
      const auto* p = reinterpret_cast<const uint8_t*>(&record);
      bytes.insert(bytes.end(), p, p + sizeof(record));
    }
  bytes.insert(bytes.end(), pixels_.begin(), pixels_.end());
  const uint64_t hash = Fnv(bytes.data(), bytes.size());
  const auto* p = reinterpret_cast<const uint8_t*>(&hash);
  bytes.insert(bytes.end(), p, p + sizeof(hash));
  // Through a temporary file, so a crash mid-write leaves no half a cache.
  const std::string temp = path + ".tmp";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (std::fclose(f) != 0 || !written || std::rename(temp.c_str(), path.c_str()) != 0)
    std::remove(temp.c_str());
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
  std::vector<uint32_t> cps;
  for (uint32_t cp : Codepoints())
    if (cp == ' ' || stbtt_FindGlyphIndex(&info, int(cp)) != 0) cps.push_back(cp);
  // The distance fields are the slow part: rendered side by side, packed below in order.
  struct Rendered {
    unsigned char* sdf = nullptr;
    int w = 0, h = 0, xoff = 0, yoff = 0;
  };
  std::vector<Rendered> rendered(cps.size());
  const unsigned threads =
      std::clamp(std::thread::hardware_concurrency(), 1u, kMaxBakeThreads);
  auto render = [&](unsigned first) {
    for (size_t i = first; i < cps.size(); i += threads) {
      Rendered& r = rendered[i];
      r.sdf = stbtt_GetCodepointSDF(&info, scale, int(cps[i]), kPadding, kOnEdge, kDistanceScale,
                                    &r.w, &r.h, &r.xoff, &r.yoff);
    }
  };
  std::vector<std::thread> workers;
  for (unsigned t = 1; t < threads; ++t) workers.emplace_back(render, t);
  render(0);
  for (std::thread& w : workers) w.join();

  for (size_t i = 0; i < cps.size(); ++i) {
    const uint32_t cp = cps[i];
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info, int(cp), &advance, &bearing);
    Glyph g;
    g.advance = float(advance) * scale;
    unsigned char* sdf = rendered[i].sdf;
    const int w = rendered[i].w, h = rendered[i].h, xoff = rendered[i].xoff, yoff = rendered[i].yoff;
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
        for (size_t j = i; j < cps.size(); ++j) stbtt_FreeSDF(rendered[j].sdf, nullptr);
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
