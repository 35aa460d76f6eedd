/*
 * Bakes a font atlas into a temporary cache file, loads it again and checks that both give the
 * same result. Each load uses a new atlas, so the cache file is all that passes from one to the
 * next. The file is then damaged in two ways, and each time the next load must bake afresh and the
 * one after must read the cache again.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/FontAtlas.h"
#include "support/World.h"

namespace {

struct Baked {
  bool from_cache = false;
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  ws::Glyph a;
};

// Copies out what the checks need, because the atlas itself ends with this call. The texts to
// shape are given before loading.
Baked LoadAtlas(const std::string& cache) {
  ws::FontAtlas atlas;
  atlas.SetShapedTexts({"स्तर"});
  std::string error;
  EXPECT_TRUE(atlas.Load(cache, &error)) << error;
  Baked out{atlas.fromCache(), atlas.width(), atlas.height(), atlas.pixels(), {}};
  if (const ws::Glyph* g = atlas.Find('A', true)) out.a = *g;
  return out;
}

void ChangeByte(const std::string& path, long at) {
  std::FILE* f = std::fopen(path.c_str(), "r+b");
  ASSERT_NE(f, nullptr);
  std::fseek(f, at, SEEK_SET);
  const int old = std::fgetc(f);
  std::fseek(f, at, SEEK_SET);
  // XOR with a nonzero value changes any byte, so the damage is certain. The second seek is needed
  // because reading moved the position on, and C requires a reposition between a read and a write.
  std::fputc(old ^ 0x5A, f);
  std::fclose(f);
}

// The cache gives back the very atlas that was baked, cut to the rows its glyphs use; a cache
// cut short or with a changed pixel is baked afresh (and the same atlas comes out).
TEST(FontAtlasCache, ReadsBackTheBakeAndRebakesADamagedOne) {
  const wstest::TempDir dir;
  const std::string cache = dir.File("atlas.cache");
  const Baked fresh = LoadAtlas(cache);
  ASSERT_FALSE(fresh.from_cache);
  ASSERT_GT(fresh.height, 0);
  EXPECT_EQ(fresh.pixels.size(), size_t(fresh.width) * size_t(fresh.height));
  EXPECT_LT(fresh.height, 2048) << "the rows past the last glyph are cut off";
  EXPECT_GT(fresh.a.v0, fresh.a.v1);
  // A value above 1 would point past the atlas, as if the glyph's coordinates had not followed the
  // cut height.
  EXPECT_LE(fresh.a.v0, 1.f);

  const Baked again = LoadAtlas(cache);
  EXPECT_TRUE(again.from_cache);
  EXPECT_EQ(again.height, fresh.height);
  EXPECT_TRUE(again.pixels == fresh.pixels);
  EXPECT_EQ(again.a.v0, fresh.a.v0);
  EXPECT_EQ(again.a.advance, fresh.a.advance);

  const auto size = long(std::filesystem::file_size(cache));
  // The second pass damages the file that the first pass's rebake wrote, so it relies on that
  // write.
  for (int damage = 0; damage < 2; ++damage) {
    SCOPED_TRACE(damage == 0 ? "a pixel changed" : "cut short");
    if (damage == 0) ChangeByte(cache, size - 1000);
    else std::filesystem::resize_file(cache, std::uintmax_t(size - 10));
    const Baked rebaked = LoadAtlas(cache);
    EXPECT_FALSE(rebaked.from_cache);
    EXPECT_TRUE(rebaked.pixels == fresh.pixels);
    EXPECT_TRUE(LoadAtlas(cache).from_cache) << "the rebake is written back";
  }
}

}  // namespace
