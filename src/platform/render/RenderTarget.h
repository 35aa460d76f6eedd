#pragma once
// The off-screen picture the 3D passes draw into: colour with an alpha channel
// of our own (the blob shadows gather there) and depth, multisampled where the
// driver allows and draws on a GPU, resolved and copied to the window each frame.
#include "platform/render/Gl.h"

namespace ws {

class RenderTarget {
 public:
  ~RenderTarget();
  // (Re)allocates for this size; false when the driver refuses every sample count.
  bool Prepare(int width, int height);
  void Bind() const;
  // Resolves the samples and copies the picture to the window's back buffer.
  void PresentToWindow() const;
  // Without samples the colour is a texture, for a smoothing pass to read into the window
  // instead of PresentToWindow; 0 when multisampled.
  GLuint picture() const { return picture_; }
  int samples() const { return samples_; }
  // True when the current GL context rasterises on the CPU (no multisampling there).
  static bool SoftwareRenderer();

 private:
  void Release();
  bool Allocate(int samples);
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  GLuint resolve_fbo_ = 0, resolve_color_ = 0;
  GLuint picture_ = 0;
  int width_ = 0, height_ = 0, samples_ = 0;
};

}  // namespace ws
