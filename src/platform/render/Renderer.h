#pragma once
// The renderer: draws one frame of a scene through the live camera into the
// current GL context. Passes, in order: sky, opaque meshes (one instanced draw
// per mesh kind), ink outlines round animated characters, blob shadows,
// see-through meshes back to front, particles, world-space UI, then the
// screen UI on top. Draw calls stay flat however many objects there are.
#include <memory>
#include <string>

namespace ws {

class Scene;

struct RenderStats {
  int draw_calls = 0;
  int renderers = 0;   // mesh renderers drawn
  int ui_quads = 0;
  float frame_ms = 0.f;
};

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Builds meshes, shaders and the font atlas; needs a current GL 3.3 context.
  // The atlas bake is kept in `cache_dir` ("" for none) for the next start.
  bool Init(const std::string& cache_dir, std::string* error);
  // Draws one of everything off screen at this size, so the driver builds its code for
  // each pass now (while the station loads) rather than in the first frame.
  void Warm(int width, int height);
  // Shows frame time and draw calls in the corner.
  void SetShowStats(bool on);
  // A line of text in a dark band at the foot of the picture ("" for none).
  void SetBanner(std::string text);
  // Draws `scene` into a drawable of `width` x `height` pixels.
  void Draw(const Scene& scene, int width, int height, float frame_ms);
  const RenderStats& stats() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ws
