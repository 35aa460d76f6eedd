/*
 * Copies the back buffer out of GL, turns the rows over and hands them to stb_image_write,
 * reporting a failure through the return value and `error`.
 */
#include "platform/render/Screenshot.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/render/Gl.h"

namespace ws {

bool SaveScreenshot(const std::string& path, int width, int height, std::string* error) {
  if (width <= 0 || height <= 0) {
    *error = "the window has no area";
    return false;
  }
  std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 3);
  gl::BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  gl::ReadBuffer(GL_BACK);
  // Rows must be packed tightly to match the buffer: at GL's default alignment of 4, a 5-pixel row
  // would take 16 bytes instead of 15.
  gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl::ReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  // GL's rows run bottom-up; a PNG's top-down.
  const size_t row = size_t(width) * 3;
  std::vector<uint8_t> flipped(pixels.size());
  for (int y = 0; y < height; ++y)
    std::copy_n(&pixels[size_t(height - 1 - y) * row], row, &flipped[size_t(y) * row]);
  if (!stbi_write_png(path.c_str(), width, height, 3, flipped.data(), int(row))) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace ws
