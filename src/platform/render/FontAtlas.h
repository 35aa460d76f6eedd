#pragma once
// The UI font: DejaVu Sans (bold and regular) and Lohit Devanagari for Hindi, found at
// run time and baked once into one signed-distance atlas, so text stays crisp at any
// size and gets its outline from the same glyphs. DejaVu is baked per code point; the
// Devanagari face per glyph (its letters, and every glyph the game's Hindi texts shape
// to; plain and, for bold labels, fattened), because a conjunct or a moved matra is a
// glyph of its own. The bake is kept in the data folder, filed under the font files'
// bytes, the bake's numbers and the glyph lists, and read back at the next start. The atlas
// is 1024 texels wide and as tall as its glyphs need. CPU only; the renderer uploads pixels().
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/TextShaper.h"

namespace ws {

struct Glyph {
  // Quad around the pen position, in bake pixels (y up from the baseline).
  float x0 = 0.f, y0 = 0.f, x1 = 0.f, y1 = 0.f;
  float u0 = 0.f, v0 = 0.f, u1 = 0.f, v1 = 0.f;  // atlas coordinates
  float advance = 0.f;                            // bake pixels
};

class FontAtlas {
 public:
  static constexpr float kBakePixels = 40.f;  // glyph height the atlas is drawn at
  static constexpr int kPadding = 8;          // distance field reach around each glyph, px
  static constexpr int kOnEdge = 128;         // atlas value on the glyph's edge
  static constexpr float kDistanceScale = float(kOnEdge) / float(kPadding);  // value per px

  // Finds and bakes the fonts; false (with a reason) when none can be read.
  // With a `cache_path`, a bake of the same fonts is read from there (and a
  // fresh bake written there); a cache that does not check out is rebaked.
  bool Load(std::string* error) { return Load("", error); }
  bool Load(const std::string& cache_path, std::string* error);
  // Drops the CPU copy of the pixels once they are on the GPU (glyphs stay).
  void ReleasePixels() { pixels_ = std::vector<uint8_t>(); }
  bool fromCache() const { return from_cache_; }
  bool loaded() const { return width_ > 0; }

  // The Hindi texts whose glyphs the bake must hold; without them (before Load) the
  // Devanagari strings in the assets' JSON files are used.
  void SetShapedTexts(std::vector<std::string> texts) { shaped_texts_ = std::move(texts); }

  // The glyph for `codepoint`, falling back to '?' (nullptr only when nothing loaded).
  const Glyph* Find(uint32_t codepoint, bool bold) const;
  // Devanagari: whether the face is there, a run shaped (kept for the next frames; in
  // font units), a glyph of the face by index (nullptr when not baked) and font units
  // to bake pixels.
  bool hasDevanagari() const { return shaper_.open(); }
  std::vector<ShapedGlyph> Shape(std::string_view run) const;
  const Glyph* FindShaped(uint32_t glyph_id, bool bold) const;
  float ShapedScale() const { return shaped_scale_; }
  // Baseline to baseline, and baseline to the top of capitals, in bake pixels.
  float LineHeight() const { return line_height_; }
  float Ascent() const { return ascent_; }

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  const std::string& source() const { return source_; }

 private:
  bool BakeFace(const std::vector<uint8_t>& ttf, bool bold, std::string* error);
  bool BakeDevanagari(const std::vector<uint8_t>& ttf, const std::vector<uint32_t>& glyph_ids,
                      std::string* error);
  // Renders the glyphs' distance fields and packs them; `keys` name them in `table`. With
  // `fattened_keys`, each is packed a second time `fatten` distance values fatter.
  void BakeGlyphs(const void* font_info, float scale, const std::vector<int>& indices,
                  const std::vector<uint32_t>& keys, std::unordered_map<uint32_t, Glyph>* table,
                  const std::vector<uint32_t>* fattened_keys = nullptr, int fatten = 0);
  // Copies one distance field into the atlas and fills in `g`'s quad; false when full.
  bool PackGlyph(const uint8_t* sdf, int w, int h, int xoff, int yoff, Glyph* g);
  std::vector<uint32_t> DevanagariGlyphSet() const;
  bool ReadCache(const std::string& path, uint64_t key);
  void WriteCache(const std::string& path, uint64_t key) const;
  std::unordered_map<uint32_t, Glyph> glyphs_[2];  // [regular, bold], by code point
  std::unordered_map<uint32_t, Glyph> shaped_glyphs_;  // Devanagari, by glyph index
  TextShaper shaper_;
  float shaped_scale_ = 0.f;     // Devanagari font units to bake pixels
  float latin_em_pixels_ = kBakePixels;
  std::vector<std::string> shaped_texts_;
  mutable std::mutex runs_mutex_;
  mutable std::unordered_map<std::string, std::vector<ShapedGlyph>> runs_;
  std::vector<uint8_t> pixels_;
  int width_ = 0, height_ = 0;
  int pen_x_ = 0, pen_y_ = 0, row_height_ = 0;
  float line_height_ = kBakePixels * 1.2f;
  float ascent_ = kBakePixels * 0.75f;
  std::string source_;
  bool from_cache_ = false;
};

}  // namespace ws
