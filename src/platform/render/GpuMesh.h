#pragma once
// One procedural mesh on the GPU with a per-instance buffer beside it, drawn
// as many instances as the frame has in one call.
#include <cstddef>

#include "platform/render/Gl.h"
#include "platform/render/MeshBuilder.h"

namespace ws {

struct MeshInstance;

class GpuMesh {
 public:
  GpuMesh() = default;
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  void Build(const MeshData& data);
  bool two_sided() const { return two_sided_; }
  // Uploads `count` instances and draws them; returns the draw calls made (0 or 1).
  int Draw(const MeshInstance* instances, size_t count);
  // The same mesh with another per-instance layout (blob shadows use the plane).
  GLuint vertex_buffer() const { return vertices_; }
  GLuint index_buffer() const { return indices_; }
  GLsizei index_count() const { return index_count_; }

 private:
  GLuint vao_ = 0, vertices_ = 0, indices_ = 0, instances_ = 0;
  GLsizei index_count_ = 0;
  bool two_sided_ = false;
};

// Streams an array of plain structs into `buffer` for this frame's draw, reusing its storage.
void StreamBuffer(GLenum target, GLuint buffer, const void* data, size_t bytes);

}  // namespace ws
