#include "platform/render/FontAtlas.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/render/TextLayout.h"
#include "platform/services/Log.h"
#include "platform/storage/AssetDir.h"

namespace ws {

namespace {
constexpr int kAtlasWidth = 1024;
constexpr int kAtlasMaxHeight = 2048;
constexpr int kAtlasRowStep = 4;  // the trimmed atlas keeps a height of whole steps
// Glyphs are rendered on this many threads at most (their packing stays in order).
constexpr unsigned kMaxBakeThreads = 8;

// The cache file: a header, both faces' glyph tables, the pixels, then a hash of
// everything before it. Bumped whenever the bake or the layout changes.
constexpr char kCacheMagic[8] = {'W', 'S', 'F', 'O', 'N', 'T', '\r', '\n'};
constexpr uint32_t kCacheVersion = 3;
// Devanagari letters are drawn this much larger than a DejaVu letter of the same em, so a
// Hindi word reads as large as an English one beside it.
constexpr float kDevanagariEmScale = 1.15f;
constexpr const char* kDevanagariFile = "Lohit-Devanagari.ttf";
// The face has one weight; its bold is the same glyphs baked this much fatter (bake
// pixels), so bold Hindi labels stand beside DejaVu Bold and stay legible on the floor.
constexpr float kDevanagariBoldPixels = 1.2f;
constexpr uint32_t kBoldKey = 0x80000000u;  // marks a bold glyph's key in the shaped table
constexpr uint32_t kConsonantFirst = 0x0915, kConsonantLast = 0x0939;  // क .. ह
constexpr uint32_t kVirama = 0x094D;
// More runs than this and the shaped-run store stops growing (a text that changes every
// frame, like a counter, is never Hindi, but nothing should grow without end).
constexpr size_t kMaxStoredRuns = 4096;
constexpr uint64_t kFnvOffset = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

struct CacheHeader {
  char magic[8];
  uint32_t version;
  uint32_t header_bytes;
  uint64_t key;
  int32_t width, height;
  float line_height, ascent;
  uint32_t glyphs[3];  // [regular, bold, Devanagari]
  float shaped_scale;
};
static_assert(sizeof(CacheHeader) == 56, "the cache header is laid out without padding");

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

std::vector<std::string> DevanagariCandidates() {
  std::vector<std::string> out{AssetPath(std::string("fonts/") + kDevanagariFile)};
  for (const char* dir : {"/usr/share/fonts/truetype/lohit-devanagari/",
                          "/usr/share/fonts/lohit-devanagari/", "/usr/share/fonts/truetype/lohit/",
                          "/usr/local/share/fonts/"})
    out.push_back(std::string(dir) + kDevanagariFile);
  return out;
}

bool HasDevanagari(std::string_view text) {
  for (size_t i = 0; i < text.size();)
    if (IsDevanagari(NextCodepoint(text, &i))) return true;
  return false;
}

void CollectDevanagari(const nlohmann::json& value, std::vector<std::string>* out) {
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    if (HasDevanagari(text)) out->push_back(text);
  } else if (value.is_structured()) {
    for (const auto& item : value) CollectDevanagari(item, out);
  }
}

// Every Devanagari string in the assets' JSON files: the string tables, the tutorial's
// steps and whatever else an area writes in Hindi.
std::vector<std::string> AssetDevanagariTexts() {
  std::vector<std::string> out;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(AssetsDir(), error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (it->path().extension() != ".json") continue;
    std::ifstream in(it->path());
    CollectDevanagari(nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false), &out);
  }
  std::sort(out.begin(), out.end());  // the cache key must not depend on the folder's order
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// Read at its own size in one block, not grown a chunk at a time: each regrowth would
// leave a freed block behind in the heap for the rest of the run.
bool ReadFile(const std::string& path, std::vector<uint8_t>* out) {
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size == 0) return false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  out->resize(size_t(size));
  const bool read = std::fread(out->data(), 1, out->size(), f) == out->size();
  std::fclose(f);
  if (!read) out->clear();
  return read;
}

bool FindFont(const std::vector<std::string>& candidates, std::vector<uint8_t>* ttf,
              std::string* path) {
  for (const std::string& p : candidates)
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
  bool have_bold = FindFont(Candidates("DejaVuSans-Bold.ttf"), &bold_ttf, &bold_path);
  bool have_regular = FindFont(Candidates("DejaVuSans.ttf"), &regular_ttf, &regular_path);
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
  // Hindi is drawn when its face is there; without it Hindi texts show as '?'.
  std::vector<uint8_t> deva_ttf;
  std::string deva_path, deva_error;
  std::vector<uint32_t> deva_glyphs;
  if (FindFont(DevanagariCandidates(), &deva_ttf, &deva_path) &&
      shaper_.Open(deva_ttf, &deva_error)) {
    if (shaped_texts_.empty()) shaped_texts_ = AssetDevanagariTexts();
    deva_glyphs = DevanagariGlyphSet();
    key = Fnv(deva_ttf.data(), deva_ttf.size(), key);
    key = Fnv(&kDevanagariEmScale, sizeof(kDevanagariEmScale), key);
    key = Fnv(&kDevanagariBoldPixels, sizeof(kDevanagariBoldPixels), key);
    key = Fnv(deva_glyphs.data(), deva_glyphs.size() * sizeof(uint32_t), key);
  } else {
    Log::Error("Font: no Devanagari face (" + std::string(kDevanagariFile) +
               ", fonts-lohit-deva)" + (deva_error.empty() ? "" : ": " + deva_error) +
               "; Hindi texts show as '?'");
  }
  if (!cache_path.empty() && ReadCache(cache_path, key)) {
    from_cache_ = true;
    return true;
  }
  width_ = kAtlasWidth;
  height_ = 512;
  pixels_.assign(size_t(width_) * size_t(height_), 0);
  pen_x_ = pen_y_ = row_height_ = 0;
  if (!BakeFace(bold_face, true, error) || !BakeFace(regular_face, false, error) ||
      (shaper_.open() && !BakeDevanagari(deva_ttf, deva_glyphs, error))) {
    width_ = height_ = 0;
    pixels_.clear();
    return false;
  }
  // The atlas grows by doubling; the rows past the last glyph are cut off, so neither the
  // texture nor the cache carries them (a quarter of the atlas with today's glyphs).
  const int used_rows = pen_y_ + row_height_ + 1;
  height_ = std::min(height_, (used_rows + kAtlasRowStep - 1) / kAtlasRowStep * kAtlasRowStep);
  pixels_.resize(size_t(width_) * size_t(height_));
  pixels_.shrink_to_fit();
  for (auto* table : {&glyphs_[0], &glyphs_[1], &shaped_glyphs_})
    for (auto& [cp, g] : *table) {
      g.u0 /= float(width_);
      g.u1 /= float(width_);
      g.v0 /= float(height_);
      g.v1 /= float(height_);
    }
  Log::Info("Font: baked " + std::to_string(glyphs_[0].size() + glyphs_[1].size()) + " Latin and " +
            std::to_string(shaped_glyphs_.size()) + " Devanagari glyphs, " +
            std::to_string(width_) + " x " + std::to_string(height_) + " atlas");
  if (!cache_path.empty()) WriteCache(cache_path, key);
  return true;
}

bool FontAtlas::ReadCache(const std::string& path, uint64_t key) {
  // Read in place, a part at a time, so the pixels are held once (not the file and a copy).
  std::error_code size_error;
  const uintmax_t file_bytes = std::filesystem::file_size(path, size_error);
  if (size_error || file_bytes < sizeof(CacheHeader) + sizeof(uint64_t)) return false;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!f) return false;
  auto read = [&f](void* into, size_t bytes) { return std::fread(into, 1, bytes, f.get()) == bytes; };
  CacheHeader h{};
  if (!read(&h, sizeof(h))) return false;
  if (std::memcmp(h.magic, kCacheMagic, sizeof(kCacheMagic)) != 0 || h.version != kCacheVersion ||
      h.header_bytes != sizeof(CacheHeader) || h.key != key)
    return false;
  if (h.width != kAtlasWidth || h.height <= 0 || h.height > kAtlasMaxHeight) return false;
  const size_t glyph_bytes =
      (size_t(h.glyphs[0]) + size_t(h.glyphs[1]) + size_t(h.glyphs[2])) * sizeof(CachedGlyph);
  const size_t pixel_bytes = size_t(h.width) * size_t(h.height);
  if (h.glyphs[0] > 0x10000 || h.glyphs[1] > 0x10000 || h.glyphs[2] > 0x10000 ||
      file_bytes != sizeof(CacheHeader) + glyph_bytes + pixel_bytes + sizeof(uint64_t))
    return false;
  std::vector<uint8_t> records(glyph_bytes);
  std::vector<uint8_t> pixels(pixel_bytes);
  uint64_t stored = 0;
  if (!read(records.data(), glyph_bytes) || !read(pixels.data(), pixel_bytes) ||
      !read(&stored, sizeof(stored)))
    return false;
  const uint64_t hash =
      Fnv(pixels.data(), pixel_bytes, Fnv(records.data(), glyph_bytes, Fnv(&h, sizeof(h))));
  if (hash != stored) return false;
  const uint8_t* at = records.data();
  std::unordered_map<uint32_t, Glyph>* tables[3] = {&glyphs_[0], &glyphs_[1], &shaped_glyphs_};
  for (int face = 0; face < 3; ++face) {
    tables[face]->clear();
    for (uint32_t i = 0; i < h.glyphs[face]; ++i, at += sizeof(CachedGlyph)) {
      CachedGlyph g;
      std::memcpy(&g, at, sizeof(g));
      tables[face]->emplace(g.codepoint, g.glyph);
    }
  }
  shaped_scale_ = h.shaped_scale;
  pixels_ = std::move(pixels);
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
  h.glyphs[2] = uint32_t(shaped_glyphs_.size());
  h.shaped_scale = shaped_scale_;
  std::vector<uint8_t> bytes;
  bytes.reserve(sizeof(h) + (h.glyphs[0] + h.glyphs[1] + h.glyphs[2]) * sizeof(CachedGlyph) +
                pixels_.size() + sizeof(uint64_t));
  bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(&h),
               reinterpret_cast<const uint8_t*>(&h) + sizeof(h));
  for (const auto* table : {&glyphs_[0], &glyphs_[1], &shaped_glyphs_})
    for (const auto& [cp, g] : *table) {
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
    latin_em_pixels_ = scale / stbtt_ScaleForMappingEmToPixels(&info, 1.f);
    int cx0, cy0, cx1, cy1;
    ascent_ = stbtt_GetCodepointBox(&info, 'H', &cx0, &cy0, &cx1, &cy1) ? float(cy1) * scale
                                                                         : float(ascent) * scale;
  }
  std::vector<uint32_t> cps;
  std::vector<int> indices;
  for (uint32_t cp : Codepoints()) {
    const int index = stbtt_FindGlyphIndex(&info, int(cp));
    if (cp == ' ' || index != 0) {
      cps.push_back(cp);
      indices.push_back(index);
    }
  }
  BakeGlyphs(&info, scale, indices, cps, &glyphs_[bold ? 1 : 0]);
  return true;
}

std::vector<uint32_t> FontAtlas::DevanagariGlyphSet() const {
  std::set<uint32_t> ids;
  for (uint32_t cp = kDevanagariFirst; cp <= kDevanagariLast; ++cp)
    if (uint32_t id = shaper_.GlyphFor(cp)) ids.insert(id);
  // Half forms (consonant, virama, joiner): most conjuncts a new text brings are drawn from
  // these, so a Hindi text added to the code rather than the assets still reads.
  for (uint32_t cp = kConsonantFirst; cp <= kConsonantLast; ++cp) {
    std::string half;
    for (uint32_t c : {cp, kVirama, kZeroWidthJoiner}) AppendUtf8(c, &half);
    for (const ShapedGlyph& g : shaper_.Shape(half)) ids.insert(g.id);
  }
  for (const std::string& text : shaped_texts_)
    ForEachDevanagariRun(text, [&](std::string_view run) {
      for (const ShapedGlyph& g : shaper_.Shape(run)) ids.insert(g.id);
    });
  return {ids.begin(), ids.end()};
}

bool FontAtlas::BakeDevanagari(const std::vector<uint8_t>& ttf,
                               const std::vector<uint32_t>& glyph_ids, std::string* error) {
  stbtt_fontinfo info;
  if (!stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
    *error = "the Devanagari font file is damaged";
    return false;
  }
  // Its em is matched to the Latin face's em (DejaVu's bold face set the scale's height).
  shaped_scale_ = kDevanagariEmScale * latin_em_pixels_ / float(shaper_.UnitsPerEm());
  std::vector<int> indices(glyph_ids.begin(), glyph_ids.end());
  std::vector<uint32_t> bold_keys;
  for (uint32_t id : glyph_ids) bold_keys.push_back(id | kBoldKey);
  BakeGlyphs(&info, shaped_scale_, indices, glyph_ids, &shaped_glyphs_, &bold_keys,
             int(kDevanagariBoldPixels * kDistanceScale + 0.5f));
  return true;
}

bool FontAtlas::PackGlyph(const uint8_t* sdf, int w, int h, int xoff, int yoff, Glyph* g) {
  if (pen_x_ + w + 1 > width_) {
    pen_x_ = 0;
    pen_y_ += row_height_ + 1;
    row_height_ = 0;
  }
  while (pen_y_ + h + 1 > height_ && height_ < kAtlasMaxHeight) {
    height_ *= 2;
    pixels_.resize(size_t(width_) * size_t(height_), 0);
  }
  if (pen_y_ + h + 1 > height_) return false;
  for (int y = 0; y < h; ++y)
    std::memcpy(&pixels_[size_t(pen_y_ + y) * size_t(width_) + size_t(pen_x_)],
                sdf + size_t(y) * size_t(w), size_t(w));
  g->x0 = float(xoff);
  g->x1 = float(xoff + w);
  g->y0 = -float(yoff + h);  // stb's y runs down from the baseline
  g->y1 = -float(yoff);
  g->u0 = float(pen_x_);  // pixels until Load() knows the final height
  g->u1 = float(pen_x_ + w);
  g->v0 = float(pen_y_ + h);
  g->v1 = float(pen_y_);
  pen_x_ += w + 1;
  row_height_ = std::max(row_height_, h);
  return true;
}

void FontAtlas::BakeGlyphs(const void* font_info, float scale, const std::vector<int>& indices,
                           const std::vector<uint32_t>& keys,
                           std::unordered_map<uint32_t, Glyph>* table,
                           const std::vector<uint32_t>* fattened_keys, int fatten) {
  const auto* info = static_cast<const stbtt_fontinfo*>(font_info);
  // The distance fields are the slow part: rendered side by side, packed below in order.
  struct Rendered {
    unsigned char* sdf = nullptr;
    int w = 0, h = 0, xoff = 0, yoff = 0;
  };
  std::vector<Rendered> rendered(keys.size());
  const unsigned threads =
      std::clamp(std::thread::hardware_concurrency(), 1u, kMaxBakeThreads);
  auto render = [&](unsigned first) {
    for (size_t i = first; i < keys.size(); i += threads) {
      Rendered& r = rendered[i];
      r.sdf = stbtt_GetGlyphSDF(info, scale, indices[i], kPadding, kOnEdge, kDistanceScale, &r.w,
                                &r.h, &r.xoff, &r.yoff);
    }
  };
  std::vector<std::thread> workers;
  for (unsigned t = 1; t < threads; ++t) workers.emplace_back(render, t);
  render(0);
  for (std::thread& w : workers) w.join();

  size_t left_out = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(info, indices[i], &advance, &bearing);
    Glyph g;
    g.advance = float(advance) * scale;
    Rendered& r = rendered[i];
    if (left_out == 0 && r.sdf && !PackGlyph(r.sdf, r.w, r.h, r.xoff, r.yoff, &g))
      left_out = keys.size() - i;  // atlas full: the rest fall back
    if (left_out == 0) table->emplace(keys[i], g);
    if (left_out == 0 && fattened_keys) {
      // Raising every distance moves the edge outwards by fatten / kDistanceScale pixels.
      Glyph fat = g;
      if (r.sdf) {
        for (int p = 0; p < r.w * r.h; ++p) r.sdf[p] = uint8_t(std::min(255, r.sdf[p] + fatten));
        if (!PackGlyph(r.sdf, r.w, r.h, r.xoff, r.yoff, &fat)) left_out = keys.size() - i;
      }
      if (left_out == 0) table->emplace((*fattened_keys)[i], fat);
    }
    stbtt_FreeSDF(r.sdf, nullptr);
  }
  if (left_out > 0)
    Log::Error("Font: the atlas is full; " + std::to_string(left_out) +
               " glyphs are left out and drawn as '?' or not at all");
}

const Glyph* FontAtlas::Find(uint32_t codepoint, bool bold) const {
  const auto& face = glyphs_[bold ? 1 : 0];
  auto it = face.find(codepoint);
  if (it != face.end()) return &it->second;
  it = face.find('?');
  return it == face.end() ? nullptr : &it->second;
}

const Glyph* FontAtlas::FindShaped(uint32_t glyph_id, bool bold) const {
  auto it = shaped_glyphs_.find(bold ? glyph_id | kBoldKey : glyph_id);
  return it == shaped_glyphs_.end() ? nullptr : &it->second;
}

std::vector<ShapedGlyph> FontAtlas::Shape(std::string_view run) const {
  std::lock_guard<std::mutex> lock(runs_mutex_);
  auto it = runs_.find(std::string(run));
  if (it != runs_.end()) return it->second;
  std::vector<ShapedGlyph> glyphs = shaper_.Shape(run);
  if (runs_.size() < kMaxStoredRuns) runs_.emplace(std::string(run), glyphs);
  return glyphs;
}

}  // namespace ws
