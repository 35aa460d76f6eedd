/*
 * Creates the framebuffer the 3D passes draw into and copies its colour to the window. Prepare
 * picks a sample count and has Allocate build the attachments, falling back to one sample a pixel
 * if the driver refuses. With samples, colour sits in a renderbuffer and a second framebuffer
 * takes the resolve; without, it sits in a texture. Prepare has to succeed before Bind or
 * PresentToWindow, and every call, destruction included, needs the GL context current.
 */
#include "platform/render/RenderTarget.h"

#include <cstring>

namespace ws {

namespace {
constexpr int kWantedSamples = 4;  // smooth low-poly edges at phone size
// Rasterisers that run on the CPU pay for every sample in fill time (4x alone cost
// 40% of the frame under llvmpipe), so they draw one sample a pixel.
constexpr const char* kSoftwareRenderers[] = {"llvmpipe", "softpipe", "Software Rasterizer",
                                              "SwiftShader"};
}  // namespace

// Looks for a known name anywhere inside the driver's renderer string, so version text around it
// does no harm. A null string counts as a GPU.
bool RenderTarget::SoftwareRenderer() {
  const char* name = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
  if (!name) return false;
  for (const char* software : kSoftwareRenderers)
    if (std::strstr(name, software)) return true;
  return false;
}

RenderTarget::~RenderTarget() { Release(); }

// Zeroes every name after deleting it, so a second call does nothing and Allocate can start with
// it.
void RenderTarget::Release() {
  if (fbo_) gl::DeleteFramebuffers(1, &fbo_);
  if (resolve_fbo_) gl::DeleteFramebuffers(1, &resolve_fbo_);
  GLuint rbs[3] = {color_, depth_, resolve_color_};
  for (GLuint rb : rbs)
    if (rb) gl::DeleteRenderbuffers(1, &rb);
  if (picture_) gl::DeleteTextures(1, &picture_);
  fbo_ = resolve_fbo_ = color_ = depth_ = resolve_color_ = picture_ = 0;
}

// Reads width_ and height_, which Prepare must have set. Leaves framebuffer 0 bound on success and
// failure alike.
bool RenderTarget::Allocate(int samples) {
  Release();
  gl::GenFramebuffers(1, &fbo_);
  gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  if (samples > 0) {
    gl::GenRenderbuffers(1, &color_);
    gl::BindRenderbuffer(GL_RENDERBUFFER, color_);
    gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width_, height_);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  } else {
    // Filtered, so the smoothing pass can read between pixels.
    gl::GenTextures(1, &picture_);
    gl::BindTexture(GL_TEXTURE_2D, picture_);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl::BindTexture(GL_TEXTURE_2D, 0);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture_, 0);
  }
  gl::GenRenderbuffers(1, &depth_);
  gl::BindRenderbuffer(GL_RENDERBUFFER, depth_);
  // Depth needs the same sample count as colour or the framebuffer is incomplete; a count of 0
  // gives ordinary single-sample storage.
  gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width_, height_);
  gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  bool ok = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // The resolve side has no depth, since only colour is ever copied out of it.
  if (ok && samples > 0) {
    gl::GenFramebuffers(1, &resolve_fbo_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, resolve_fbo_);
    gl::GenRenderbuffers(1, &resolve_color_);
    gl::BindRenderbuffer(GL_RENDERBUFFER, resolve_color_);
    gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, 0, GL_RGBA8, width_, height_);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolve_color_);
    ok = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  samples_ = samples;
  return ok;
}

bool RenderTarget::Prepare(int width, int height) {
  if (fbo_ && width == width_ && height == height_) return true;
  width_ = width;
  height_ = height;
  GLint max_samples = 0;
  gl::GetIntegerv(GL_MAX_SAMPLES, &max_samples);
  // All or nothing: a driver limit of 8 gives 4 samples, a limit of 2 gives 0.
  int wanted = max_samples >= kWantedSamples && !SoftwareRenderer() ? kWantedSamples : 0;
  if (Allocate(wanted)) return true;
  return wanted > 0 && Allocate(0);
}

void RenderTarget::Bind() const { gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_); }

void RenderTarget::PresentToWindow() const {
  GLuint source = fbo_;
  // Samples are averaged into a plain buffer of equal size first, so the copy to the window starts
  // from single-sample pixels.
  if (resolve_fbo_) {
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve_fbo_);
    gl::BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    source = resolve_fbo_;
  }
  gl::BindFramebuffer(GL_READ_FRAMEBUFFER, source);
  gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  gl::BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace ws
