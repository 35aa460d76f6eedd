#pragma once
// Devanagari shaping: HarfBuzz over a FreeType face turns a run of Hindi text into the
// font's own glyphs, in drawing order, with conjuncts joined, the i-matra moved before its
// consonant and the reph raised, so the atlas can draw the run glyph by glyph. Latin text
// does not come here; it is drawn per code point.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ws {

// One glyph of a shaped run, in font units (y up from the baseline).
struct ShapedGlyph {
  uint32_t id = 0;       // glyph index in the face
  uint32_t cluster = 0;  // byte offset in the run of the character it came from
  float advance = 0.f;
  float x_offset = 0.f, y_offset = 0.f;
};

// The Devanagari block, and the joiners a conjunct may use.
inline constexpr uint32_t kDevanagariFirst = 0x0900, kDevanagariLast = 0x097F;
inline constexpr uint32_t kZeroWidthNonJoiner = 0x200C, kZeroWidthJoiner = 0x200D;

// The characters shaped with the Devanagari face: the block and the joiners.
bool IsDevanagari(uint32_t codepoint);

class TextShaper {
 public:
  TextShaper();
  ~TextShaper();
  TextShaper(const TextShaper&) = delete;
  TextShaper& operator=(const TextShaper&) = delete;

  // Opens the face from its file's bytes (copied); false with a reason when they are no font.
  bool Open(const std::vector<uint8_t>& ttf, std::string* error);
  bool open() const;
  // The run's glyphs, as script deva and language hi; empty when not open.
  std::vector<ShapedGlyph> Shape(std::string_view utf8) const;
  uint32_t GlyphFor(uint32_t codepoint) const;  // 0 when the face lacks it
  int UnitsPerEm() const;

 private:
  struct Face;
  std::unique_ptr<Face> face_;
};

}  // namespace ws
