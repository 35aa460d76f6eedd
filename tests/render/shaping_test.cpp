#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/render/FontAtlas.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextShaper.h"
#include "support/World.h"

namespace {

constexpr const char* kDevanagariFont =
    "/usr/share/fonts/truetype/lohit-devanagari/Lohit-Devanagari.ttf";

std::vector<uint8_t> ReadAll(const char* path) {
  std::vector<uint8_t> bytes;
  if (std::FILE* f = std::fopen(path, "rb")) {
    uint8_t chunk[1 << 16];
    size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof(chunk), f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(f);
  }
  return bytes;
}

class Shaping : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::vector<uint8_t> ttf = ReadAll(kDevanagariFont);
    if (ttf.empty()) GTEST_SKIP() << "the Devanagari font is not installed (fonts-lohit-deva)";
    std::string error;
    ASSERT_TRUE(shaper.Open(ttf, &error)) << error;
  }
  uint32_t Glyph(const char* utf8) {
    size_t i = 0;
    return shaper.GlyphFor(ws::NextCodepoint(utf8, &i));
  }
  std::vector<uint32_t> Ids(const char* utf8) {
    std::vector<uint32_t> ids;
    for (const ws::ShapedGlyph& g : shaper.Shape(utf8)) ids.push_back(g.id);
    return ids;
  }
  ws::TextShaper shaper;
};

}  // namespace

// Conjuncts the station's Hindi texts use come out of the face as one glyph of their own.
TEST_F(Shaping, ConjunctsBecomeOneGlyph) {
  struct Case {
    const char* word;
    const char* first;
    const char* second;
  };
  for (const Case& c : {Case{"क्ष", "क", "ष"}, Case{"त्र", "त", "र"}, Case{"श्र", "श", "र"}}) {
    const std::vector<uint32_t> ids = Ids(c.word);
    ASSERT_EQ(ids.size(), 1u) << c.word;
    EXPECT_NE(ids[0], Glyph(c.first)) << c.word;
    EXPECT_NE(ids[0], Glyph(c.second)) << c.word;
    EXPECT_NE(ids[0], 0u) << c.word << " is in the face";
  }
  // स्थ: a half sa leads the full tha.
  const std::vector<uint32_t> stha = Ids("स्थ");
  ASSERT_EQ(stha.size(), 2u);
  EXPECT_NE(stha[0], Glyph("स"));
  EXPECT_EQ(stha[1], Glyph("थ"));
}

// The i-matra is written after its consonant but drawn before it; the reph (र + virama
// before a consonant) is drawn after the consonant, as a mark above it.
TEST_F(Shaping, MatrasAndRephAreReordered) {
  const std::vector<ws::ShapedGlyph> ki = shaper.Shape("कि");
  ASSERT_EQ(ki.size(), 2u);
  EXPECT_EQ(ki[0].id, Glyph("ि"));
  EXPECT_EQ(ki[1].id, Glyph("क"));
  EXPECT_EQ(ki[0].cluster, ki[1].cluster) << "one cluster: the pair wraps and colours as one";

  const std::vector<ws::ShapedGlyph> karma = shaper.Shape("कर्म");
  ASSERT_EQ(karma.size(), 3u);
  EXPECT_EQ(karma[0].id, Glyph("क"));
  EXPECT_EQ(karma[1].id, Glyph("म"));
  EXPECT_NE(karma[2].id, Glyph("र")) << "the reph is its own mark";
  EXPECT_EQ(karma[2].advance, 0.f) << "the reph sits over the म, taking no room";
  EXPECT_GT(karma[1].advance, 0.f);
}

TEST(ShapingRuns, DevanagariRunsAreSplitFromLatin) {
  std::vector<std::string> runs;
  ws::ForEachDevanagariRun("Level 2: स्तर पूरा!", [&](std::string_view r) { runs.emplace_back(r); });
  EXPECT_EQ(runs, (std::vector<std::string>{"स्तर", "पूरा"}));
  runs.clear();
  ws::ForEachDevanagariRun("PLAY", [&](std::string_view r) { runs.emplace_back(r); });
  EXPECT_TRUE(runs.empty());
}

// The atlas holds every glyph the given Hindi texts shape to and the half forms, from a
// fresh bake and from its cache alike, and the layout draws a conjunct as the one glyph.
TEST_F(Shaping, AtlasHoldsTheShapedGlyphsAndTheCacheKeepsThem) {
  const std::string text = "प्रतीक्षा क्षेत्र खाली करें!";
  const wstest::TempDir dir;
  const std::string cache = dir.File("atlas.cache");
  for (bool expect_cache : {false, true}) {
    ws::FontAtlas atlas;
    atlas.SetShapedTexts({text});
    std::string error;
    ASSERT_TRUE(atlas.Load(cache, &error)) << error;
    EXPECT_EQ(atlas.fromCache(), expect_cache);
    ASSERT_TRUE(atlas.hasDevanagari());
    EXPECT_GT(atlas.ShapedScale(), 0.f);
    ws::ForEachDevanagariRun(text, [&](std::string_view run) {
      for (const ws::ShapedGlyph& g : atlas.Shape(run))
        for (bool bold : {false, true})
          EXPECT_NE(atlas.FindShaped(g.id, bold), nullptr) << "glyph " << g.id << " of " << run;
    });
    // Not among the texts, but made of a half form and a letter, as most conjuncts are.
    for (const ws::ShapedGlyph& g : atlas.Shape("न्द"))
      EXPECT_NE(atlas.FindShaped(g.id, false), nullptr) << "glyph " << g.id << " of न्द";
    std::vector<ws::TextQuad> quads;
    ws::LayoutText(atlas, "क्ष", ws::TextStyle{}, ws::Vec2(0.f), ws::Vec2(400.f, 100.f), &quads);
    EXPECT_EQ(quads.size(), 1u);
  }
}
