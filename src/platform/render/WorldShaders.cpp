// The station's look: bright albedo under a warm sun, a sky-and-ground fill so
// shaded sides keep their colour, a soft rim that lifts shapes off the floor,
// and a light haze far away. Lighting works on the colours as given (no
// linear-space conversion): flat, saturated, mobile-game bright.
#include "platform/render/Shaders.h"

namespace ws::shaders {

// Each instance brings its model matrix as four columns. Dividing the normal by the squared axis
// lengths before applying the matrix equals the inverse transpose when the axes are at right
// angles: an axis stretched by 2 gives 2 / 4, or a half. The small floor avoids dividing by zero
// on a flattened axis. The hull push comes after the model matrix, so an outline is equally thick
// on small and large objects. The uv transform holds the scale in xy and the offset in zw.
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 i_m0;
layout(location = 4) in vec4 i_m1;
layout(location = 5) in vec4 i_m2;
layout(location = 6) in vec4 i_m3;
layout(location = 7) in vec4 i_color;
layout(location = 8) in vec4 i_pattern_color;
layout(location = 9) in vec4 i_uv_transform;
layout(location = 10) in vec4 i_flags;
uniform mat4 u_view_proj;
uniform float u_outline;  // metres the ink hull is pushed out along the normal; 0 for the mesh
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
flat out vec4 v_color;
flat out vec4 v_pattern_color;
flat out vec4 v_flags;
void main() {
  mat4 model = mat4(i_m0, i_m1, i_m2, i_m3);
  // Normals under non-uniform scale: divide by the squared axis lengths.
  vec3 s2 = vec3(dot(i_m0.xyz, i_m0.xyz), dot(i_m1.xyz, i_m1.xyz), dot(i_m2.xyz, i_m2.xyz));
  vec3 n = normalize(mat3(model) * (a_normal / max(s2, vec3(1e-10))));
  vec4 world = model * vec4(a_position, 1.0);
  world.xyz += n * u_outline;
  v_world = world.xyz;
  v_normal = n;
  v_uv = a_uv * i_uv_transform.xy + i_uv_transform.zw;
  v_color = i_color;
  v_pattern_color = i_pattern_color;
  v_flags = i_flags;
  gl_Position = u_view_proj * world;
}
)";

// The first flag picks the pattern; a second flag of 0.5 or more skips lighting but not haze.
// Defining WS_PLAIN compiles out patterns and the ink pass, so neither may be expected from that
// variant. Ink returns early, so outlines get no light or haze. Sunlight wraps past the edge of
// the lit side: a surface at right angles to the sun still gets 0.25 / 1.25 = 0.2, and it reaches
// zero at a dot product of -0.25. Back faces of two-sided meshes flip the normal, or they would be
// lit from the wrong side.
const char* const kMeshFragment = R"(#version 330 core
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
flat in vec4 v_color;
flat in vec4 v_pattern_color;
flat in vec4 v_flags;
uniform vec3 u_camera;
uniform vec3 u_sun_dir;     // towards the sun
uniform vec3 u_sun_color;
uniform vec3 u_sky_fill;    // light from above
uniform vec3 u_ground_fill; // light bounced from below
uniform vec3 u_haze_color;
uniform vec2 u_haze_range;  // metres where haze starts and is full
uniform float u_haze_max;
uniform int u_two_sided;
uniform int u_ink;          // 1: the outline hull pass
out vec4 o_color;

// A smooth 0..1 step one pixel wide.
float aa_step(float edge, float x) {
  float w = max(fwidth(x), 1e-5) * 0.7;
  return smoothstep(edge - w, edge + w, x);
}
float hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }

// Pattern masks: 1 where the pattern colour shows.
float pattern(int kind, vec2 p) {
  if (kind == 1) {  // stripes: diagonal bands, half and half
    float t = abs(fract(p.x + p.y) - 0.5);
    return aa_step(0.25, t);
  }
  if (kind == 2) {  // checker
    float a = aa_step(0.25, abs(fract(p.x) - 0.5));
    float b = aa_step(0.25, abs(fract(p.y) - 0.5));
    return a + b - 2.0 * a * b;
  }
  if (kind == 3) {  // tiles: grout lines on a grid, each tile a shade apart
    float d = min(abs(fract(p.x + 0.5) - 0.5), abs(fract(p.y + 0.5) - 0.5));
    float grout = 1.0 - aa_step(0.035, d);
    return max(grout, 0.25 * hash(floor(p)));
  }
  if (kind == 4) {  // arrows: chevrons pointing along +v
    float x = fract(p.x) - 0.5;
    float c = fract(p.y - abs(x) * 0.9);
    float band = 1.0 - aa_step(0.32, c);
    return band * (1.0 - aa_step(0.38, abs(x)));
  }
  return 0.0;
}

void main() {
  vec3 albedo = v_color.rgb;
#ifndef WS_PLAIN
  int kind = int(v_flags.x + 0.5);
  if (kind > 0) albedo = mix(albedo, v_pattern_color.rgb, v_pattern_color.a * pattern(kind, v_uv));
  if (u_ink == 1) {
    o_color = vec4(mix(vec3(0.09, 0.08, 0.14), albedo * 0.35, 0.35), 1.0);
    return;
  }
#endif
  vec3 color = albedo;
  // One square root for both the eye direction and the haze distance, and the rim's
  // cube multiplied out: a software rasteriser pays for every pow and sqrt per pixel.
  vec3 eye = u_camera - v_world;
  float eye_distance = length(eye);
  if (v_flags.y < 0.5) {
    vec3 n = normalize(v_normal);
    if (u_two_sided == 1 && !gl_FrontFacing) n = -n;
    float sun = clamp((dot(n, u_sun_dir) + 0.25) / 1.25, 0.0, 1.0);
    vec3 fill = mix(u_ground_fill, u_sky_fill, n.y * 0.5 + 0.5);
    float facing = 1.0 - clamp(dot(n, eye) / max(eye_distance, 1e-6), 0.0, 1.0);
    float rim = facing * facing * facing * 0.18;
    color = albedo * (fill + u_sun_color * sun) + rim * u_sky_fill;
  }
  float haze = smoothstep(u_haze_range.x, u_haze_range.y, eye_distance) * u_haze_max;
  o_color = vec4(mix(color, u_haze_color, haze), v_color.a);
}
)";

// Needs no vertex buffer: ids 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3), a single triangle
// that covers the whole screen without a diagonal seam. Its depth comes out as exactly 1.0, so a
// strict less-than test against a depth buffer cleared to 1.0 would reject it.
const char* const kSkyVertex = R"(#version 330 core
out vec2 v_ndc;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  v_ndc = p;
  gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: behind everything drawn
}
)";

// Takes a pixel's points on the near and far planes back to world space and uses the direction
// between them, so the sky turns with the camera but does not shift as it moves. The 0.6 power
// leaves the horizon colour quickly: at dir.y 0.5 the mix is already about 0.66 zenith. Below the
// horizon the change is complete at dir.y -1/3. The noise stays within half an 8-bit step either
// way, and alpha is written as 0.
const char* const kSkyFragment = R"(#version 330 core
in vec2 v_ndc;
uniform mat4 u_inverse_view_proj;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_below;
out vec4 o_color;
void main() {
  vec4 far = u_inverse_view_proj * vec4(v_ndc, 1.0, 1.0);
  vec4 near = u_inverse_view_proj * vec4(v_ndc, -1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - near.xyz / near.w);
  vec3 up = mix(u_horizon, u_zenith, pow(clamp(dir.y, 0.0, 1.0), 0.6));
  vec3 color = dir.y >= 0.0 ? up : mix(u_horizon, u_below, clamp(-dir.y * 3.0, 0.0, 1.0));
  // A little noise hides the 8-bit steps of a wide soft gradient.
  float noise = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453);
  o_color = vec4(color + (noise - 0.5) / 255.0, 0.0);
}
)";

// The plane spans -0.5 to 0.5, so doubling gives local coordinates from -1 to 1 and lets i_half be
// a true half size: a corner at x 0.5 with a half size of 0.4 lands 0.4 from the centre. The blob
// lies flat at the height of its centre and is not rotated. Instance data starts at location 3, as
// in kMeshVertex, leaving 1 and 2 to the mesh's normal and uv.
const char* const kBlobVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;  // the unit plane
layout(location = 3) in vec4 i_centre;    // xyz, darkness
layout(location = 4) in vec2 i_half;
uniform mat4 u_view_proj;
out vec2 v_local;
flat out float v_darkness;
void main() {
  v_local = a_position.xz * 2.0;
  v_darkness = i_centre.w;
  vec3 world = i_centre.xyz + vec3(a_position.x * 2.0 * i_half.x, 0.0, a_position.z * 2.0 * i_half.y);
  gl_Position = u_view_proj * vec4(world, 1.0);
}
)";

// The distance is the cube root of x cubed plus y cubed, which lies between a circle and a square:
// it reaches 1 at about 0.79 on both axes along the diagonal, where a circle would at 0.71.
// Darkness is full up to 0.35 and gone at 1, so the quad's corners, at about 1.26, stay clear and
// no square edge shows. The colour is black and the strength sits in alpha, so it relies on alpha
// blending.
const char* const kBlobFragment = R"(#version 330 core
in vec2 v_local;
flat in float v_darkness;
out vec4 o_color;
void main() {
  // A rounded-square falloff: round under people, boxy enough under desks.
  vec2 a = abs(v_local);
  float d = pow(a.x * a.x * a.x + a.y * a.y * a.y, 1.0 / 3.0);
  float shade = v_darkness * (1.0 - smoothstep(0.35, 1.0, d));
  o_color = vec4(0.0, 0.0, 0.0, shade);
}
)";

// Reads no inputs, so it can be linked with any of the vertex shaders here. With ordinary alpha
// blending, a zero alpha leaves the colour already there unchanged; with blending off, it clears
// the covered pixels to zero.
const char* const kShadeFragment = R"(#version 330 core
out vec4 o_color;
void main() { o_color = vec4(0.0); }
)";

const char* const kParticleVertex = R"(#version 330 core
layout(location = 3) in vec4 i_position_size;
layout(location = 4) in vec4 i_color;
layout(location = 5) in vec4 i_shape;
uniform mat4 u_view_proj;
uniform vec3 u_right;
uniform vec3 u_up;
out vec2 v_local;
flat out vec4 v_color;
flat out float v_kind;
void main() {
  vec2 corner = vec2(gl_VertexID & 1, (gl_VertexID >> 1) & 1) - 0.5;
  float c = cos(i_shape.y), s = sin(i_shape.y);
  vec2 turned = vec2(c * corner.x - s * corner.y, s * corner.x + c * corner.y);
  vec3 world = i_position_size.xyz + (u_right * turned.x + u_up * turned.y) * i_position_size.w;
  v_local = corner * 2.0;
  v_color = i_color;
  v_kind = i_shape.x;
  gl_Position = u_view_proj * vec4(world, 1.0);
}
)";

// The sparkle's inner product is zero along both axes, which forms the four arms: (0.5, 0) is
// fully bright, while (0.5, 0.5) gives 0.375 and is already dark. A second fade from 0.8 to 1 ends
// the arms before the quad's edge would cut them. Puffs are solid to 0.4 and gone at 1, so their
// corners are discarded. The discard looks at the shape alone, before the particle's own alpha is
// applied.
const char* const kParticleFragment = R"(#version 330 core
in vec2 v_local;
flat in vec4 v_color;
flat in float v_kind;
out vec4 o_color;
void main() {
  int kind = int(v_kind + 0.5);
  float a;
  if (kind == 2) {  // confetti: little paper squares
    a = 1.0;
  } else if (kind == 4) {  // sparkle: a four-pointed twinkle
    vec2 p = abs(v_local);
    a = 1.0 - smoothstep(0.0, 0.12, min(p.x * (0.25 + p.y), p.y * (0.25 + p.x)) - 0.02);
    a *= 1.0 - smoothstep(0.8, 1.0, length(v_local));
  } else {  // dust, burst, smoke: soft round puffs
    a = 1.0 - smoothstep(0.4, 1.0, length(v_local));
  }
  if (a <= 0.003) discard;
  o_color = vec4(v_color.rgb, v_color.a * a);
}
)";

// Edge smoothing for pictures drawn with one sample a pixel: where a colour channel
// jumps between a pixel and its four neighbours, blend along the edge it runs across,
// and keep the wider blend only if it stays within the neighbours' range (so detail
// stays sharp). The channel that jumps most steers: the station's pastels meet at
// edges of nearly equal brightness, which a brightness-only test would leave stepped.
// A software rasteriser runs every branch of a shader for every pixel, so the picture
// goes through in two passes: the first (WS_MARK_EDGES) copies every pixel and marks
// the edge ones in the window's depth; the second, with the blend, is depth-tested
// against that mark and so shades only the blocks an edge runs through.
const char* const kSmoothFragment = R"(#version 330 core
uniform sampler2D u_picture;
uniform vec2 u_texel;  // 1 / picture size
out vec4 o_color;
vec3 at(vec2 uv) { return texture(u_picture, uv).rgb; }
void main() {
  ivec2 p = ivec2(gl_FragCoord.xy);
  ivec2 last = textureSize(u_picture, 0) - 1;
  vec3 middle = texelFetch(u_picture, p, 0).rgb;
  vec3 n = texelFetch(u_picture, ivec2(p.x, min(p.y + 1, last.y)), 0).rgb;
  vec3 s = texelFetch(u_picture, ivec2(p.x, max(p.y - 1, 0)), 0).rgb;
  vec3 e = texelFetch(u_picture, ivec2(min(p.x + 1, last.x), p.y), 0).rgb;
  vec3 w = texelFetch(u_picture, ivec2(max(p.x - 1, 0), p.y), 0).rgb;
  vec3 lo3 = min(middle, min(min(n, s), min(e, w)));
  vec3 hi3 = max(middle, max(max(n, s), max(e, w)));
  vec3 range = hi3 - lo3;
  vec3 pick = range.r >= range.g && range.r >= range.b ? vec3(1.0, 0.0, 0.0)
            : range.g >= range.b ? vec3(0.0, 1.0, 0.0) : vec3(0.0, 0.0, 1.0);
  bool flat_here = dot(range, pick) < 0.06;  // most of the picture
#ifdef WS_MARK_EDGES
  o_color = vec4(middle, 1.0);
  gl_FragDepth = flat_here ? 1.0 : 0.0;
#else
  if (flat_here) {
    o_color = vec4(middle, 1.0);
    return;
  }
  // Along the edge: across the steepest change, turned a quarter.
  vec2 dir = vec2(dot(n - s, pick), dot(w - e, pick));
  float reduce = max(dot(n + s + e + w, pick) * 0.03125, 1.0 / 128.0);
  dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), -4.0, 4.0) * u_texel;
  vec2 uv = gl_FragCoord.xy * u_texel;
  vec3 near = 0.5 * (at(uv - dir / 6.0) + at(uv + dir / 6.0));
  vec3 wide = 0.5 * near + 0.25 * (at(uv - dir * 0.5) + at(uv + dir * 0.5));
  float v = dot(wide, pick);
  o_color = vec4(v < dot(lo3, pick) || v > dot(hi3, pick) ? near : wide, 1.0);
#endif
}
)";

}  // namespace ws::shaders
