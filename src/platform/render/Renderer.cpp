/*
 * Draws a scene in passes that hand GL state and the shared draw list from one to the next. Frame
 * gathers meshes, blobs, particles and canvases into the list, turns the canvases into two UI
 * batches, and passes all of it to DrawGathered. That draws opaque meshes, sky, shadows,
 * see-through meshes, particles and world UI off screen, has Present move the picture to the
 * window, and lays the screen UI over it. Warm sends made-up content down the same path. Init has
 * to succeed first, and the order of passes matters because several rely on depth, culling,
 * uniforms or alpha left by an earlier one.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <numeric>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Scene.h"
#include "platform/graphics/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/GlShader.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/Look.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/SceneGather.h"
#include "platform/render/Shaders.h"
#include "platform/render/UiGather.h"
#include "platform/render/UiPainter.h"
#include "platform/services/Log.h"

namespace ws {

namespace {
constexpr float kStatsFontSize = 15.f;  // pixels, before the high-DPI factor
constexpr float kStatsMargin = 8.f;
constexpr float kBannerFontSize = 22.f;  // pixels, before the high-DPI factor
constexpr float kBannerMargin = 16.f;
// A near plane at 0 would make the perspective depth terms degenerate, so smaller settings are
// raised to this.
constexpr float kMinNearClip = 0.05f;
constexpr const char* kFontCacheFile = "fontatlas.cache";  // in the data folder

// With a buffer bound, GL reads the pointer argument of an attribute or draw call as a byte offset
// into it.
const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// World to GL clip space for the game's camera: forward +z, so the view flips z for GL.
Mat4 ViewProjection(const CameraView& v, float aspect) {
  Mat4 camera = TRS(v.position, v.rotation, Vec3(1.f));
  // The camera's inverse puts a point 5 m ahead at z = 5, and the flip makes that -5, the side
  // glm::perspective looks towards. Being a mirror, the flip also reverses the winding seen on
  // screen, which DrawOpaque's front-face setting answers.
  Mat4 view = glm::scale(Mat4(1.f), Vec3(1.f, 1.f, -1.f)) * glm::inverse(camera);
  float near_clip = std::max(v.nearClip, kMinNearClip);
  // Keeps the far plane beyond the near one: near 1 and far 1.5 become 1 and 2.
  float far_clip = std::max(v.farClip, near_clip * 2.f);
  return glm::perspective(v.fieldOfView * kDegToRad, aspect, near_clip, far_clip) * view;
}
}  // namespace

struct Renderer::Impl {
  std::array<GpuMesh, kMeshKindCount> meshes;
  GlShader mesh_shader, sky_shader, blob_shader, shade_shader, particle_shader, smooth_shader;
  GlShader edge_mark_shader;
  GlShader plain_mesh_shader;  // the mesh program for instances with no pattern
  bool window_has_depth = false;  // where the smoothing marks its edge pixels
  // Core GL wants a vertex array bound for every draw, so the full-screen triangles, which read no
  // attributes, use this one.
  GLuint empty_vao = 0;
  GLuint blob_vao = 0, blob_instances = 0;
  GLuint particle_vao = 0, particle_instances = 0;
  FontAtlas font;
  UiPainter ui;
  RenderTarget target;
  // Kept between frames and refilled by GatherScene or Warm; DrawOpaque also reorders its opaque
  // lists in place.
  DrawList list;
  UiBatch world_ui, screen_ui;
  RenderStats stats;
  bool show_stats = false;
  std::string banner;
  int draws = 0;

  // Needs the GL context still current. The checks skip the calls when Init stopped before making
  // these objects, and GL ignores any zero name in the arrays.
  ~Impl() {
    GLuint vaos[3] = {empty_vao, blob_vao, particle_vao};
    GLuint buffers[2] = {blob_instances, particle_instances};
    if (empty_vao) gl::DeleteVertexArrays(3, vaos);
    if (blob_instances) gl::DeleteBuffers(2, buffers);
  }
  bool Init(const std::string& cache_dir, std::string* error);
  void BuildBlobVao();
  void BuildParticleVao();
  void Frame(const Scene& scene, int width, int height, float frame_ms);
  bool DrawGathered(const CameraView& view, const Mat4& view_proj, int width, int height);
  void Warm(int width, int height);
  void DrawSky(const Mat4& view_proj);
  void DrawOpaque(const Mat4& view_proj, const CameraView& view);
  void DrawShadows(const Mat4& view_proj);
  void DrawTransparent();
  void DrawParticles(const Mat4& view_proj, const CameraView& view);
  void Present(int width, int height);
  void DrawStats(int width, int height);
  void DrawBanner(int width);
};

bool Renderer::Impl::Init(const std::string& cache_dir, std::string* error) {
  // The chain stops at the first program that fails, leaving its message in error. The sky, shade,
  // smoothing and edge-mark programs share one vertex shader, and the plain and edge-mark ones are
  // other programs' fragment source with a define added.
  if (!mesh_shader.Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment, error) ||
      !sky_shader.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment, error) ||
      !blob_shader.Build("blob", shaders::kBlobVertex, shaders::kBlobFragment, error) ||
      !shade_shader.Build("shade", shaders::kSkyVertex, shaders::kShadeFragment, error) ||
      !particle_shader.Build("particle", shaders::kParticleVertex, shaders::kParticleFragment, error) ||
      !smooth_shader.Build("smooth", shaders::kSkyVertex, shaders::kSmoothFragment, error) ||
      !plain_mesh_shader.Build("plain mesh", shaders::kMeshVertex,
                               GlShader::WithDefine(shaders::kMeshFragment, "WS_PLAIN").c_str(),
                               error) ||
      !edge_mark_shader.Build("edge mark", shaders::kSkyVertex,
                              GlShader::WithDefine(shaders::kSmoothFragment, "WS_MARK_EDGES").c_str(),
                              error))
    return false;
  GLint depth_bits = 0;
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  gl::GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH,
                                          GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depth_bits);
  // The window's depth is optional: an error from the query or zero bits just makes Present smooth
  // the whole picture without marking edges.
  window_has_depth = gl::GetError() == GL_NO_ERROR && depth_bits > 0;
  // Must come before BuildBlobVao, which borrows the plane's vertex and index buffers.
  for (int k = 0; k < kMeshKindCount; ++k) meshes[size_t(k)].Build(BuildMesh(MeshKind(k)));
  gl::GenVertexArrays(1, &empty_vao);
  BuildBlobVao();
  BuildParticleVao();
  std::string font_error;
  const std::string font_cache = cache_dir.empty() ? "" : cache_dir + "/" + kFontCacheFile;
  // A missing font is logged and start-up goes on, whereas a failure in ui.Init below ends it.
  if (!font.Load(font_cache, &font_error))
    Log::Error("Render: " + font_error + "; texts are not drawn");
  if (!ui.Init(font, error)) return false;
  font.ReleasePixels();  // the GPU has its own copy
  return true;
}

void Renderer::Impl::BuildBlobVao() {
  const GpuMesh& plane = meshes[size_t(MeshKind::kPlane)];
  gl::GenVertexArrays(1, &blob_vao);
  gl::BindVertexArray(blob_vao);
  gl::BindBuffer(GL_ARRAY_BUFFER, plane.vertex_buffer());
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(0));
  // The index buffer binding is stored in the bound vertex array, so it is set while blob_vao is
  // bound and DrawShadows need not repeat it.
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, plane.index_buffer());
  gl::GenBuffers(1, &blob_instances);
  gl::BindBuffer(GL_ARRAY_BUFFER, blob_instances);
  // Two vec4 per blob: (centre, darkness) and (half size, unused).
  gl::EnableVertexAttribArray(3);
  // The stride is 32 bytes: attribute 3 takes bytes 0 to 15 and attribute 4 the first two floats
  // from byte 16. The divisor of 1 moves on once per blob instead of once per vertex. DrawShadows
  // must pack its data the same way.
  gl::VertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vec4) * 2, Offset(0));
  gl::VertexAttribDivisor(3, 1);
  gl::EnableVertexAttribArray(4);
  gl::VertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, sizeof(Vec4) * 2, Offset(sizeof(Vec4)));
  gl::VertexAttribDivisor(4, 1);
  gl::BindVertexArray(0);
}

void Renderer::Impl::BuildParticleVao() {
  gl::GenVertexArrays(1, &particle_vao);
  gl::BindVertexArray(particle_vao);
  gl::GenBuffers(1, &particle_instances);
  gl::BindBuffer(GL_ARRAY_BUFFER, particle_instances);
  // Attributes 3, 4 and 5 read the instance's vec4s at bytes 0, 16 and 32, so ParticleInstance
  // must begin with three of them in a row. There is no per-vertex attribute; the four corners
  // differ only by vertex number.
  for (GLuint i = 0; i < 3; ++i) {
    gl::EnableVertexAttribArray(3 + i);
    gl::VertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                            Offset(i * sizeof(Vec4)));
    gl::VertexAttribDivisor(3 + i, 1);
  }
  gl::BindVertexArray(0);
}

// Drawn after the opaque pass on the far plane, so only the pixels nothing covers are shaded
// (the station's ground fills most of the picture).
void Renderer::Impl::DrawSky(const Mat4& view_proj) {
  gl::Enable(GL_DEPTH_TEST);
  // The sky lies at depth 1, the value the buffer was cleared to, so a strict less-than test would
  // reject it everywhere.
  gl::DepthFunc(GL_LEQUAL);
  gl::DepthMask(GL_FALSE);
  sky_shader.Use();
  sky_shader.Set("u_inverse_view_proj", glm::inverse(view_proj));
  sky_shader.Set("u_zenith", look::kZenith);
  sky_shader.Set("u_horizon", look::kHorizon);
  sky_shader.Set("u_below", look::kBelowHorizon);
  gl::BindVertexArray(empty_vao);
  // Culling is still on from DrawOpaque with clockwise triangles as fronts, so this triangle has
  // to wind clockwise on screen.
  gl::DrawArrays(GL_TRIANGLES, 0, 3);
  ++draws;
}

void Renderer::Impl::DrawOpaque(const Mat4& view_proj, const CameraView& view) {
  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LEQUAL);
  gl::DepthMask(GL_TRUE);
  gl::FrontFace(GL_CW);  // see MeshBuilder: outward cross products appear clockwise on screen
  gl::CullFace(GL_BACK);
  // Uniforms belong to a program, so both need the full set. DrawTransparent sets only u_two_sided
  // and relies on the values given to mesh_shader here.
  for (GlShader* shader : {&plain_mesh_shader, &mesh_shader}) {
    shader->Use();
    shader->Set("u_view_proj", view_proj);
    shader->Set("u_camera", view.position);
    shader->Set("u_sun_dir", look::kSunDirection);
    shader->Set("u_sun_color", look::kSunColor);
    shader->Set("u_sky_fill", look::kSkyFill);
    shader->Set("u_ground_fill", look::kGroundFill);
    shader->Set("u_haze_color", look::kHaze);
    shader->Set("u_haze_range", look::kHazeRange);
    shader->Set("u_haze_max", look::kHazeMax);
    shader->Set("u_outline", 0.f);
    shader->Set("u_ink", 0);
  }
  // Instances with no pattern go through a program without the pattern code: a software
  // rasteriser would run every pattern's branch for every pixel. Each part keeps its
  // nearest-first order.
  for (size_t k = 0; k < meshes.size(); ++k) {
    std::vector<MeshInstance>& all = list.opaque[k];
    if (all.empty()) continue;
    // Patterns 0, 2, 0, 1 become 0, 0, 2, 1 with plain = 2: the first two go to the plain program
    // and the rest to the full one. A kind holding both sorts therefore costs two draws.
    auto patterned = std::stable_partition(all.begin(), all.end(),
                                           [](const MeshInstance& i) { return i.flags.x < 0.5f; });
    bool two = meshes[k].two_sided();
    two ? gl::Disable(GL_CULL_FACE) : gl::Enable(GL_CULL_FACE);
    const size_t plain = size_t(patterned - all.begin());
    if (plain > 0) {
      plain_mesh_shader.Use();
      plain_mesh_shader.Set("u_two_sided", two ? 1 : 0);
      draws += meshes[k].Draw(all.data(), plain);
    }
    if (plain < all.size()) {
      mesh_shader.Use();
      mesh_shader.Set("u_two_sided", two ? 1 : 0);
      draws += meshes[k].Draw(all.data() + plain, all.size() - plain);
    }
  }
  mesh_shader.Use();
  // Ink: the characters' back faces pushed outwards, drawn dark behind them.
  gl::Enable(GL_CULL_FACE);
  // With front faces culled, only the far side of the swollen hull is drawn. The mesh already in
  // the depth buffer hides its middle, leaving a rim. Two-sided sheets are skipped, as they
  // enclose no volume to form such a hull.
  gl::CullFace(GL_FRONT);
  mesh_shader.Set("u_two_sided", 0);
  mesh_shader.Set("u_outline", look::kInkWidth);
  mesh_shader.Set("u_ink", 1);
  for (size_t k = 0; k < meshes.size(); ++k)
    if (!meshes[k].two_sided())
      draws += meshes[k].Draw(list.outlined[k].data(), list.outlined[k].size());
  // Culling and the ink uniforms go back to normal because DrawTransparent uses the same program
  // and sets neither.
  gl::CullFace(GL_BACK);
  mesh_shader.Set("u_outline", 0.f);
  mesh_shader.Set("u_ink", 0);
}

void Renderer::Impl::DrawShadows(const Mat4& view_proj) {
  // Returning early is fine for the passes after this: DrawTransparent sets the depth test, depth
  // writes and blending it needs.
  if (list.blobs.empty()) return;
  // Blobs gather in alpha by maximum, so overlapping ones never stack darker...
  std::vector<Vec4> data;
  data.reserve(list.blobs.size() * 2);
  for (const ShadowBlob& b : list.blobs) {
    data.push_back(Vec4(b.centre, b.darkness));
    data.push_back(Vec4(b.half_size, 0.f, 0.f));
  }
  gl::DepthMask(GL_FALSE);
  gl::Disable(GL_CULL_FACE);
  // Writes alpha only, so the blobs leave the picture's colours alone until the darkening pass.
  // The depth test is still on from DrawSky, which keeps blobs off surfaces in front of them.
  gl::ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
  gl::Enable(GL_BLEND);
  // With alpha values of 0.3 and 0.5 on one pixel, the maximum leaves 0.5, where adding would give
  // 0.8. GL_MAX ignores the blend factors set next.
  gl::BlendEquationSeparate(GL_FUNC_ADD, GL_MAX);
  gl::BlendFunc(GL_ONE, GL_ONE);
  gl::Enable(GL_POLYGON_OFFSET_FILL);
  // Pulls the blobs slightly towards the camera in depth, so they do not flicker against the
  // surface they lie on.
  gl::PolygonOffset(-1.f, -4.f);
  blob_shader.Use();
  blob_shader.Set("u_view_proj", view_proj);
  gl::BindVertexArray(blob_vao);
  StreamBuffer(GL_ARRAY_BUFFER, blob_instances, data.data(), data.size() * sizeof(Vec4));
  gl::DrawElementsInstanced(GL_TRIANGLES, meshes[size_t(MeshKind::kPlane)].index_count(),
                            GL_UNSIGNED_INT, nullptr, GLsizei(list.blobs.size()));
  ++draws;
  gl::Disable(GL_POLYGON_OFFSET_FILL);
  // ... then one full-screen pass darkens the picture by what gathered.
  gl::Disable(GL_DEPTH_TEST);
  // Alpha is now the input and must not be written while it is being read through the blend
  // factor.
  gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
  // The blend equation outlives this pass, so leaving GL_MAX in place would spoil the alpha
  // blending that follows.
  gl::BlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
  // Each colour is multiplied by one minus the gathered alpha: 0.5 halves the pixel and 0 leaves
  // it as it was. The shader's own colour is multiplied by zero.
  gl::BlendFuncSeparate(GL_ZERO, GL_ONE_MINUS_DST_ALPHA, GL_ZERO, GL_ONE);
  shade_shader.Use();
  gl::BindVertexArray(empty_vao);
  gl::DrawArrays(GL_TRIANGLES, 0, 3);
  ++draws;
  gl::Disable(GL_BLEND);
}

void Renderer::Impl::DrawTransparent() {
  // Kinds are drawn farthest first, each kind's instances back to front.
  std::array<size_t, kMeshKindCount> order;
  std::iota(order.begin(), order.end(), size_t(0));
  // GatherScene sorts each list farthest first, so element 0 holds the kind's greatest depth.
  // Empty kinds get -1 and sort last. With spheres reaching 12 m and boxes 9 m, all spheres are
  // drawn before any box.
  auto far_of = [&](size_t k) { return list.transparent[k].empty() ? -1.f : list.transparent[k][0].depth; };
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return far_of(a) > far_of(b); });
  gl::Enable(GL_DEPTH_TEST);
  // See-through surfaces are tested against depth but do not write it, so they never hide what is
  // drawn after them. The particles inherit this setting.
  gl::DepthMask(GL_FALSE);
  gl::Enable(GL_BLEND);
  gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  mesh_shader.Use();
  std::vector<MeshInstance> sorted;
  for (size_t k : order) {
    const auto& src = list.transparent[k];
    if (src.empty()) continue;
    sorted.clear();
    // Draw takes a tight array of instances, so the depth kept beside each for sorting is dropped
    // here.
    for (const TransparentInstance& t : src) sorted.push_back(t.instance);
    bool two = meshes[k].two_sided();
    two ? gl::Disable(GL_CULL_FACE) : gl::Enable(GL_CULL_FACE);
    mesh_shader.Set("u_two_sided", two ? 1 : 0);
    draws += meshes[k].Draw(sorted.data(), sorted.size());
  }
  gl::Disable(GL_CULL_FACE);
}

// Relies on DrawGathered for blending and the depth test. The camera's right and up axes go to the
// shader so that each quad can face the viewer.
void Renderer::Impl::DrawParticles(const Mat4& view_proj, const CameraView& view) {
  if (list.particles.empty()) return;
  particle_shader.Use();
  particle_shader.Set("u_view_proj", view_proj);
  particle_shader.Set("u_right", view.rotation * kVecRight);
  particle_shader.Set("u_up", view.rotation * kVecUp);
  gl::BindVertexArray(particle_vao);
  StreamBuffer(GL_ARRAY_BUFFER, particle_instances, list.particles.data(),
               list.particles.size() * sizeof(ParticleInstance));
  gl::DrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(list.particles.size()));
  ++draws;
}

// Multisampled pictures are resolved and copied; single-sample ones have their edges
// smoothed on the way into the window. Where the window has depth, a first pass copies
// the picture and marks its edge pixels there (depth 0, the rest 1), and the smoothing
// pass, drawn on the far plane behind that mark, runs only where an edge is: the
// rasteriser skips the blocks its depth test rejects whole.
void Renderer::Impl::Present(int width, int height) {
  // A picture texture exists only when the target has no samples, so this test chooses between the
  // two ways out.
  if (!target.picture()) {
    target.PresentToWindow();
    return;
  }
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  gl::Viewport(0, 0, width, height);
  gl::Disable(GL_BLEND);
  gl::Disable(GL_CULL_FACE);
  gl::ActiveTexture(GL_TEXTURE0);
  gl::BindTexture(GL_TEXTURE_2D, target.picture());
  gl::BindVertexArray(empty_vao);
  // One pixel's step in texture coordinates; it fits the picture because Prepare gave it this same
  // width and height.
  const Vec2 texel(1.f / float(width), 1.f / float(height));
  if (window_has_depth) {
    gl::Enable(GL_DEPTH_TEST);
    // GL writes depth only with the test enabled, so the test is on but passes everything. That
    // also overwrites whatever depth the window held, with no clear needed.
    gl::DepthFunc(GL_ALWAYS);
    gl::DepthMask(GL_TRUE);
    edge_mark_shader.Use();
    edge_mark_shader.Set("u_picture", 0);
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
    ++draws;
    // The smoothing triangle has depth 1: at an edge 1 > 0 passes, elsewhere 1 > 1 fails and the
    // copied pixel stays.
    gl::DepthFunc(GL_GREATER);
    gl::DepthMask(GL_FALSE);
  } else {
    gl::Disable(GL_DEPTH_TEST);
  }
  smooth_shader.Use();
  smooth_shader.Set("u_picture", 0);
  smooth_shader.Set("u_texel", texel);
  gl::DrawArrays(GL_TRIANGLES, 0, 3);
  ++draws;
  gl::Disable(GL_DEPTH_TEST);
  // Puts back the comparison the other passes use, since GL_GREATER would otherwise stay in force.
  gl::DepthFunc(GL_LEQUAL);
}

// Prints the figures of the last completed frame, because Frame fills in stats only after drawing.
// The label itself joins screen_ui and is counted there.
void Renderer::Impl::DrawStats(int width, int height) {
  char line[128];
  std::snprintf(line, sizeof(line), "%.1f ms  %d draws  %d meshes  %d ui", stats.frame_ms,
                stats.draw_calls, stats.renderers, stats.ui_quads);
  float k = std::max(1.f, float(width) / 540.f);  // grow with high-DPI drawables
  float size = kStatsFontSize * k;
  // Screen y runs upwards from the bottom. At 1080 x 1920, k is 2 and the box starts at 1920 - 29
  // * 2 = 1862; it is 42 high, which leaves the 16 pixel margin above it.
  Vec2 origin(kStatsMargin * k, float(height) - (kStatsMargin + kStatsFontSize * 1.4f) * k);
  AddScreenLabel(font, line, origin, Vec2(float(width), size * 1.4f), size,
                 Vec4(1.f, 1.f, 0.6f, 1.f), &screen_ui);
}

void Renderer::Impl::DrawBanner(int width) {
  const float k = std::max(1.f, float(width) / 540.f);
  const float size = kBannerFontSize * k;
  // At a width of 1080 the text is 44 pixels, the band 1016 x 88, and its lower left corner at
  // (32, 32).
  const Vec2 box(float(width) - 2.f * kBannerMargin * k, size * 2.f);
  const Vec2 origin(kBannerMargin * k, kBannerMargin * k);
  // The band is added before its text so that the text lies over it.
  screen_ui.AddShape(UiBatch::Frame{}, origin, box, Vec4(0.11f, 0.13f, 0.2f, 0.82f), kUiRounded);
  AddScreenLabel(font, banner, origin, box, size, Vec4(1.f, 1.f, 1.f, 1.f), &screen_ui, true);
}

void Renderer::Impl::Frame(const Scene& scene, int width, int height, float frame_ms) {
  draws = 0;
  // A minimised window can have no area; stopping here avoids dividing by a zero height and keeps
  // the previous stats.
  if (width <= 0 || height <= 0) return;
  const CameraView& view = CameraBrain::View();
  Mat4 view_proj = ViewProjection(view, float(width) / float(height));
  // Comes before both UI gathers, which read the canvases it lists.
  GatherScene(scene, view, view_proj, scene.clock().time, &list);
  world_ui.Clear();
  GatherWorldUi(list.canvases, font, view, &world_ui);
  screen_ui.Clear();
  GatherScreenUi(list.canvases, font, Vec2(float(width), float(height)), &screen_ui);
  if (show_stats) DrawStats(width, height);
  if (!banner.empty()) DrawBanner(width);
  if (!DrawGathered(view, view_proj, width, height)) return;
  // Reached only when the frame was drawn, so a refused target leaves the earlier figures
  // standing.
  stats.draw_calls = draws;
  stats.renderers = list.renderers;
  stats.ui_quads = int(world_ui.quads() + screen_ui.quads());
  stats.frame_ms = frame_ms;
}

// Every pass over what is gathered: the 3D picture off screen, then into the window, then
// the screen UI over it.
bool Renderer::Impl::DrawGathered(const CameraView& view, const Mat4& view_proj, int width,
                                  int height) {
  if (!target.Prepare(width, height)) {
    Log::Error("Render: the driver refused an off-screen picture of this size");
    return false;
  }
  target.Bind();
  gl::Viewport(0, 0, width, height);
  // Clearing obeys the write masks, and the previous frame ended with depth writes off, so both
  // masks are opened first.
  gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  gl::DepthMask(GL_TRUE);
  gl::ClearColor(look::kHaze.r, look::kHaze.g, look::kHaze.b, 0.f);  // alpha: no shadow yet
  gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Closes alpha to the 3D passes so that it stays 0 until DrawShadows gathers the blobs there.
  gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
  DrawOpaque(view_proj, view);
  DrawSky(view_proj);
  DrawShadows(view_proj);
  DrawTransparent();
  // Set again because DrawTransparent ends with its own state and the UI drawing follows; the
  // world UI is tested against the scene's depth too.
  gl::Enable(GL_BLEND);
  gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  gl::Enable(GL_DEPTH_TEST);
  DrawParticles(view_proj, view);
  draws += ui.Draw(world_ui, view_proj);
  // The picture leaves opaque, whatever the shadows left in alpha (the smoothing pass
  // writes opaque pixels itself).
  if (!target.picture()) {
    gl::ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    gl::ClearColor(0.f, 0.f, 0.f, 1.f);
    gl::Clear(GL_COLOR_BUFFER_BIT);
  }
  // Present's passes write the window's colour and alpha, so the whole mask is opened again.
  gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  Present(width, height);

  gl::Viewport(0, 0, width, height);
  gl::Disable(GL_DEPTH_TEST);
  gl::Enable(GL_BLEND);
  // Alpha accumulates as coverage: over an opaque window a source alpha of 0.82 gives 0.82 + 1 *
  // 0.18 = 1, so the window stays opaque.
  gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  draws += ui.Draw(screen_ui, glm::ortho(0.f, float(width), 0.f, float(height), -1.f, 1.f));
  gl::Disable(GL_BLEND);
  return true;
}

// One of every mesh kind (opaque, inked and see-through), a blob, a particle and a label,
// through every pass; reading a pixel back waits until the driver has drawn them, having
// built each program's code for this framebuffer and state on the way.
void Renderer::Impl::Warm(int width, int height) {
  if (width <= 0 || height <= 0) return;
  CameraView view;
  // Turns the default camera towards the origin, where all the sample objects sit, so that they
  // land in view.
  view.rotation = glm::quatLookAtLH(glm::normalize(-view.position), kVecUp);
  const Mat4 view_proj = ViewProjection(view, float(width) / float(height));
  list.Clear();
  MeshInstance one{};
  one.model = Mat4(1.f);
  one.color = Vec4(1.f);
  one.flags = Vec4(1.f, 0.f, 1.f, 0.f);  // a pattern, lit, inked
  MeshInstance clear = one;
  clear.color.a = 0.5f;
  MeshInstance plain = one;
  plain.flags.x = 0.f;  // no pattern: the other mesh program
  for (size_t k = 0; k < kMeshKindCount; ++k) {
    // Both instances go in so that DrawOpaque's split uses each of its two mesh programs.
    list.opaque[k].push_back(one);
    list.opaque[k].push_back(plain);
    list.outlined[k].push_back(one);
    list.transparent[k].push_back({1.f, clear});
  }
  list.blobs.push_back({Vec3(0.f), Vec2(0.5f), 0.5f});
  list.particles.push_back({Vec4(0.f, 0.f, 0.f, 1.f), Vec4(1.f), Vec4(0.f)});
  world_ui.Clear();
  screen_ui.Clear();
  AddScreenLabel(font, "Aa", Vec2(0.f), Vec2(64.f), 16.f, Vec4(1.f), &world_ui);
  AddScreenLabel(font, "Aa", Vec2(0.f), Vec2(64.f), 16.f, Vec4(1.f), &screen_ui);
  screen_ui.AddShape(UiBatch::Frame{}, Vec2(0.f), Vec2(32.f), Vec4(1.f), kUiRounded);
  draws = 0;
  DrawGathered(view, view_proj, width, height);
  uint8_t pixel[4];
  gl::ReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  // Drops the samples so that none linger in the lists; stats are left untouched, as only Frame
  // writes them.
  list.Clear();
  world_ui.Clear();
  screen_ui.Clear();
}

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr can delete Impl only where the type is complete.
Renderer::~Renderer() = default;
bool Renderer::Init(const std::string& cache_dir, std::string* error) {
  return impl_->Init(cache_dir, error);
}
void Renderer::SetShowStats(bool on) { impl_->show_stats = on; }
void Renderer::SetBanner(std::string text) { impl_->banner = std::move(text); }
void Renderer::Warm(int width, int height) { impl_->Warm(width, height); }
void Renderer::Draw(const Scene& scene, int width, int height, float frame_ms) {
  impl_->Frame(scene, width, height, frame_ms);
}
// The reference stays valid for the renderer's life, and its values change with each completed
// Draw.
const RenderStats& Renderer::stats() const { return impl_->stats; }

}  // namespace ws
