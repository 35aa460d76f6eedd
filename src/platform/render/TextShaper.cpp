/*
 * Open builds a chain of FreeType library, face and HarfBuzz font, and Shape runs text through it
 * with a fresh buffer per call. The face is sized so that one pixel equals one font unit, which
 * lets Shape return font units by dividing out the fixed point. Until Open succeeds, the queries
 * return zero or an empty list.
 */
#include "platform/render/TextShaper.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

namespace ws {

namespace {
constexpr float kFixedOne = 64.f;  // FreeType's 26.6 fixed point, as HarfBuzz reports it
}  // namespace

bool IsDevanagari(uint32_t codepoint) {
  return (codepoint >= kDevanagariFirst && codepoint <= kDevanagariLast) ||
         codepoint == kZeroWidthNonJoiner || codepoint == kZeroWidthJoiner;
}

struct TextShaper::Face {
  std::vector<uint8_t> bytes;  // FreeType reads the face from here while it is open
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  hb_font_t* font = nullptr;

  // Goes in reverse order of creation: the font uses the face, and the face belongs to the
  // library. Null checks let a half-built Face from a failed Open clean up too.
  ~Face() {
    if (font) hb_font_destroy(font);
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

TextShaper::TextShaper() = default;
TextShaper::~TextShaper() = default;

bool TextShaper::Open(const std::vector<uint8_t>& ttf, std::string* error) {
  auto f = std::make_unique<Face>();
  f->bytes = ttf;
  if (FT_Init_FreeType(&f->library) != 0) {
    *error = "FreeType did not start";
    return false;
  }
  if (FT_New_Memory_Face(f->library, f->bytes.data(), FT_Long(f->bytes.size()), 0, &f->face) != 0) {
    *error = "the Devanagari font file is damaged";
    return false;
  }
  // One pixel per font unit, so HarfBuzz's positions are font units in 26.6 and exact
  // (no hinting), whatever size the atlas bakes at.
  const FT_F26Dot6 em = FT_F26Dot6(f->face->units_per_EM) * FT_F26Dot6(kFixedOne);
  // At 72 dpi a point is a pixel, so a 1000-unit em is requested as 64000 in 26.6, which is 1000
  // pixels.
  if (FT_Set_Char_Size(f->face, 0, em, 72, 72) != 0) {
    *error = "the Devanagari font cannot be sized";
    return false;
  }
  f->font = hb_ft_font_create_referenced(f->face);
  hb_ft_font_set_load_flags(f->font, FT_LOAD_NO_HINTING);
  // Replaced only once everything has succeeded, so a failed Open leaves an earlier face in use.
  face_ = std::move(f);
  return true;
}

bool TextShaper::open() const { return face_ != nullptr; }

int TextShaper::UnitsPerEm() const { return face_ ? int(face_->face->units_per_EM) : 0; }

uint32_t TextShaper::GlyphFor(uint32_t codepoint) const {
  return face_ ? FT_Get_Char_Index(face_->face, codepoint) : 0;
}

std::vector<ShapedGlyph> TextShaper::Shape(std::string_view utf8) const {
  std::vector<ShapedGlyph> out;
  if (!face_ || utf8.empty()) return out;
  hb_buffer_t* buffer = hb_buffer_create();
  // Adding the run as UTF-8 makes HarfBuzz number clusters by byte offset, which
  // ShapedGlyph::cluster promises.
  hb_buffer_add_utf8(buffer, utf8.data(), int(utf8.size()), 0, int(utf8.size()));
  hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
  hb_buffer_set_script(buffer, HB_SCRIPT_DEVANAGARI);
  hb_buffer_set_language(buffer, hb_language_from_string("hi", -1));
  hb_shape(face_->font, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
  out.reserve(count);
  for (unsigned i = 0; i < count; ++i)
    out.push_back({info[i].codepoint, info[i].cluster, float(pos[i].x_advance) / kFixedOne,
                   float(pos[i].x_offset) / kFixedOne, float(pos[i].y_offset) / kFixedOne});
  hb_buffer_destroy(buffer);
  return out;
}

}  // namespace ws
