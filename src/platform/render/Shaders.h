#pragma once
// GLSL 330 sources of every program the renderer builds.
namespace ws::shaders {

extern const char* const kMeshVertex;      // instanced meshes (and their ink outlines)
extern const char* const kMeshFragment;
extern const char* const kSkyVertex;       // full-screen triangle
extern const char* const kSkyFragment;
extern const char* const kBlobVertex;      // blob shadows into the alpha channel
extern const char* const kBlobFragment;
extern const char* const kShadeFragment;   // darkens the picture by that alpha
extern const char* const kParticleVertex;  // camera-facing particle quads
extern const char* const kParticleFragment;
extern const char* const kSmoothFragment;  // edge smoothing of a single-sample picture
extern const char* const kUiVertex;        // UI quads, screen or world
extern const char* const kUiFragment;

}  // namespace ws::shaders
