// UI quads: every shape is a signed distance in the quad's own canvas units,
// so panels, buttons, bars and icons keep crisp edges and even outlines at any
// size, on screen or over the station. Icons are drawn in one colour with a
// darker second tone, a top-lit sheen and a dark rim, the way mobile games
// make them readable on any background.
#include "platform/render/Shaders.h"

namespace ws::shaders {

// Positions arrive already placed in pixels or world space, so the view-projection is the only
// transform left. v_local runs from -v_half to +v_half across the quad and is interpolated, as is
// the atlas uv: with a half size of (50, 20), the corner (50, -20) becomes fill coordinate (1, 0)
// in the fragment shader. The other outputs are flat, so sizes, colours and the codes packed in
// the params reach each pixel without interpolation. The locations must stay in step with the
// table in UiPainter::Init.
const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_local;
layout(location = 2) in vec2 a_half;
layout(location = 3) in vec2 a_uv;
layout(location = 4) in vec4 a_color;
layout(location = 5) in vec4 a_outline;
layout(location = 6) in vec4 a_params;
uniform mat4 u_view_proj;
out vec2 v_local;
out vec2 v_uv;
flat out vec2 v_half;
flat out vec4 v_color;
flat out vec4 v_outline;
flat out vec4 v_params;
void main() {
  v_local = a_local;
  v_uv = a_uv;
  v_half = a_half;
  v_color = a_color;
  v_outline = a_outline;
  v_params = a_params;
  gl_Position = u_view_proj * vec4(a_position, 1.0);
}
)";

// The params hold kind, outline width, fill amount and fill code. Kinds 0 to 2 are box, rounded
// box and ellipse, 3 and 4 glyph fill and outline, and from 10 up icons. Shape distances are
// negative inside; glyph distances are positive inside, with atlas value 128 as the edge. Icons
// are scaled by the shorter half side, so they keep their proportions in a long quad. Corner
// radius is 0.6 of that half side, at most 30: a 200 by 60 panel gets 18. Shape outlines grow
// inwards, so they never enlarge the shape. fwidth makes edges about a pixel soft at any scale.
const char* const kUiFragment = R"(#version 330 core
in vec2 v_local;
in vec2 v_uv;
flat in vec2 v_half;
flat in vec4 v_color;
flat in vec4 v_outline;
flat in vec4 v_params;
uniform sampler2D u_font;
uniform float u_distance_scale;  // atlas value (0..255) per texel of distance
out vec4 o_color;

float dot2(vec2 v) { return dot(v, v); }
float sd_box(vec2 p, vec2 b) {
  vec2 q = abs(p) - b;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0);
}
float sd_round_box(vec2 p, vec2 b, float r) { return sd_box(p, b - vec2(r)) - r; }
float sd_circle(vec2 p, float r) { return length(p) - r; }
float sd_ellipse(vec2 p, vec2 r) { return (length(p / r) - 1.0) * min(r.x, r.y); }
float sd_segment(vec2 p, vec2 a, vec2 b, float w) {
  vec2 pa = p - a, ba = b - a;
  float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
  return length(pa - ba * h) - w;
}
float sd_triangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
  vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
  vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
  vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
  vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
  vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
  float s = sign(e0.x * e2.y - e0.y * e2.x);
  vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                   vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
               vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
  return -sqrt(d.x) * sign(d.y);
}
float sd_star5(vec2 p, float r, float rf) {
  const vec2 k1 = vec2(0.809016994375, -0.587785252292);
  const vec2 k2 = vec2(-k1.x, k1.y);
  p.x = abs(p.x);
  p -= 2.0 * max(dot(k1, p), 0.0) * k1;
  p -= 2.0 * max(dot(k2, p), 0.0) * k2;
  p.x = abs(p.x);
  p.y -= r;
  vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0, 1);
  float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
  return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
float sd_heart(vec2 p) {
  p.x = abs(p.x);
  if (p.y + p.x > 1.0) return sqrt(dot2(p - vec2(0.25, 0.75))) - sqrt(2.0) / 4.0;
  return sqrt(min(dot2(p - vec2(0.0, 1.0)), dot2(p - 0.5 * max(p.x + p.y, 0.0)))) * sign(p.x - p.y);
}
float sd_ring(vec2 p, float r, float w) { return abs(length(p) - r) - w; }
float sd_union(float a, float b) { return min(a, b); }
float sd_cut(float a, float b) { return max(a, -b); }

// An icon in a -1..1 square: x the shape, y its darker second tone (both < 0 inside).
vec2 icon(int id, vec2 q) {
  float d = 1.0, t = 1.0;
  if (id == 1) {  // coin
    d = sd_circle(q, 0.92);
    t = sd_union(sd_ring(q, 0.66, 0.06), sd_round_box(q, vec2(0.13, 0.36), 0.1));
  } else if (id == 2) {  // star
    d = sd_star5(q - vec2(0.0, -0.06), 0.98, 0.48);
    t = max(d, -q.x);
  } else if (id == 3) {  // ticket
    vec2 a = vec2(abs(q.x), q.y);
    d = sd_cut(sd_round_box(q, vec2(0.95, 0.62), 0.12), sd_circle(a - vec2(0.95, 0.0), 0.2));
    float dash = sd_box(vec2(q.x - 0.42, mod(q.y + 0.09, 0.18) - 0.09), vec2(0.035, 0.05));
    t = sd_union(max(dash, abs(q.y) - 0.5), sd_round_box(q - vec2(-0.22, 0.0), vec2(0.38, 0.12), 0.05));
  } else if (id == 4) {  // paper roll, lying on its side with a sheet hanging down
    float body = sd_box(q - vec2(-0.2, 0.15), vec2(0.58, 0.5));
    float end = sd_ellipse(q - vec2(0.38, 0.15), vec2(0.24, 0.5));
    float sheet = sd_box(q - vec2(-0.3, -0.5), vec2(0.48, 0.3));
    d = sd_union(sd_union(body, end), sheet);
    t = sd_union(sd_ellipse(q - vec2(0.38, 0.15), vec2(0.16, 0.36)), sd_box(q - vec2(-0.3, -0.42), vec2(0.48, 0.02)));
  } else if (id == 5) {  // lock
    float body = sd_round_box(q - vec2(0.0, -0.32), vec2(0.72, 0.56), 0.14);
    float arc = max(sd_ring(q - vec2(0.0, 0.24), 0.42, 0.12), -(q.y - 0.24));
    float legs = sd_box(vec2(abs(q.x) - 0.42, q.y - 0.12), vec2(0.12, 0.14));
    d = sd_union(body, sd_union(arc, legs));
    t = sd_union(sd_circle(q - vec2(0.0, -0.22), 0.14), sd_box(q - vec2(0.0, -0.45), vec2(0.06, 0.17)));
  } else if (id == 6) {  // arrow, pointing up
    d = sd_union(sd_triangle(q, vec2(0.0, 0.98), vec2(-0.88, 0.02), vec2(0.88, 0.02)),
                 sd_box(q - vec2(0.0, -0.45), vec2(0.34, 0.5)));
    t = max(d, -q.x);
  } else if (id == 7) {  // check mark
    d = sd_union(sd_segment(q, vec2(-0.68, 0.04), vec2(-0.2, -0.48), 0.2),
                 sd_segment(q, vec2(-0.2, -0.48), vec2(0.72, 0.62), 0.2));
  } else if (id == 8) {  // cross
    d = sd_union(sd_segment(q, vec2(-0.6, -0.6), vec2(0.6, 0.6), 0.2),
                 sd_segment(q, vec2(-0.6, 0.6), vec2(0.6, -0.6), 0.2));
  } else if (id == 9) {  // plus
    d = sd_union(sd_round_box(q, vec2(0.8, 0.24), 0.08), sd_round_box(q, vec2(0.24, 0.8), 0.08));
  } else if (id == 10) {  // heart
    d = sd_heart((q + vec2(0.0, 0.88)) / 1.6) * 1.6;
    t = max(d, -q.x);
  } else if (id == 11) {  // person
    d = sd_union(sd_circle(q - vec2(0.0, 0.45), 0.34), sd_round_box(q - vec2(0.0, -0.6), vec2(0.66, 0.36), 0.3));
  } else if (id == 12) {  // clock
    d = sd_circle(q, 0.92);
    t = sd_union(sd_ring(q, 0.72, 0.05),
                 sd_union(sd_segment(q, vec2(0.0), vec2(0.0, 0.5), 0.08), sd_segment(q, vec2(0.0), vec2(0.38, 0.0), 0.08)));
  } else if (id == 13) {  // hand, one finger out to tap
    float finger = sd_segment(q, vec2(0.02, 0.78), vec2(0.02, -0.1), 0.17);
    float palm = sd_round_box(q - vec2(0.12, -0.5), vec2(0.46, 0.4), 0.22);
    float thumb = sd_segment(q, vec2(-0.32, -0.2), vec2(-0.58, 0.08), 0.14);
    d = sd_union(finger, sd_union(palm, thumb));
    t = sd_segment(q, vec2(0.25, -0.3), vec2(0.25, -0.05), 0.03);
  } else if (id == 14) {  // play
    d = sd_triangle(q, vec2(-0.55, 0.8), vec2(-0.55, -0.8), vec2(0.85, 0.0)) - 0.06;
  } else if (id == 15) {  // train, seen from the front
    d = sd_union(sd_round_box(q - vec2(0.0, 0.12), vec2(0.7, 0.78), 0.26),
                 sd_union(sd_circle(q - vec2(-0.4, -0.78), 0.17), sd_circle(q - vec2(0.4, -0.78), 0.17)));
    t = sd_union(sd_round_box(q - vec2(0.0, 0.36), vec2(0.5, 0.26), 0.08),
                 sd_union(sd_circle(q - vec2(-0.38, -0.32), 0.11), sd_circle(q - vec2(0.38, -0.32), 0.11)));
  } else if (id == 16) {  // cup
    float body = sd_round_box(q - vec2(-0.12, -0.18), vec2(0.55, 0.62), 0.16);
    float handle = sd_ring(q - vec2(0.5, -0.1), 0.27, 0.1);
    d = sd_union(body, handle);
    t = sd_box(q - vec2(-0.12, 0.3), vec2(0.55, 0.07));
  } else if (id == 17) {  // rubbish bin
    d = sd_union(sd_round_box(q - vec2(0.0, -0.22), vec2(0.56, 0.7), 0.1),
                 sd_union(sd_box(q - vec2(0.0, 0.6), vec2(0.74, 0.1)), sd_box(q - vec2(0.0, 0.78), vec2(0.2, 0.1))));
    t = sd_box(vec2(abs(abs(q.x) - 0.2) , q.y + 0.22), vec2(0.05, 0.5));
  } else if (id == 18) {  // bag
    d = sd_union(sd_round_box(q - vec2(0.0, -0.28), vec2(0.82, 0.6), 0.16),
                 max(sd_ring(q - vec2(0.0, 0.3), 0.36, 0.1), -(q.y - 0.3)));
    t = sd_box(q - vec2(0.0, -0.1), vec2(0.82, 0.05));
  } else if (id == 19) {  // gear
    float a = atan(q.y, q.x);
    float r = 0.74 + 0.16 * clamp(cos(a * 8.0) * 3.0, -1.0, 1.0);
    d = sd_cut((length(q) - r) * 0.8, sd_circle(q, 0.3));
  } else if (id == 20) {  // banknote
    d = sd_round_box(q, vec2(0.95, 0.56), 0.1);
    t = sd_union(sd_ring(q, 0.3, 0.06), sd_cut(sd_round_box(q, vec2(0.8, 0.42), 0.06), sd_round_box(q, vec2(0.72, 0.34), 0.04)));
  } else if (id == 21) {  // video camera (rewarded ads)
    d = sd_union(sd_round_box(q - vec2(-0.2, 0.0), vec2(0.62, 0.46), 0.12),
                 sd_triangle(q, vec2(0.32, 0.0), vec2(0.92, 0.42), vec2(0.92, -0.42)));
    t = sd_triangle(q, vec2(-0.42, 0.22), vec2(-0.42, -0.22), vec2(0.0, 0.0));
  } else if (id == 22) {  // speaker
    float box = sd_box(q - vec2(-0.6, 0.0), vec2(0.2, 0.26));
    float cone = sd_triangle(q, vec2(-0.5, 0.0), vec2(0.1, 0.7), vec2(0.1, -0.7));
    float waves = max(sd_ring(q - vec2(0.05, 0.0), 0.6, 0.07), 0.3 - q.x);
    d = sd_union(sd_union(box, cone), max(waves, abs(q.y) - 0.5));
  } else if (id == 23) {  // phone buzzing
    d = sd_union(sd_round_box(q, vec2(0.38, 0.78), 0.12),
                 sd_box(vec2(abs(q.x) - 0.66, q.y), vec2(0.06, 0.4)));
    t = sd_round_box(q - vec2(0.0, 0.05), vec2(0.27, 0.56), 0.04);
  } else if (id == 24) {  // donut: a ring with a glaze band
    d = sd_ring(q, 0.56, 0.3);
    t = sd_ring(q, 0.56, 0.06);
  } else if (id == 25) {  // sandwich: a triangle with a filling line
    d = sd_triangle(q, vec2(-0.85, -0.6), vec2(0.85, -0.6), vec2(-0.85, 0.75)) - 0.06;
    t = sd_box(q - vec2(-0.1, -0.22), vec2(0.8, 0.06));
  }
  return vec2(d, t);
}

// Whether the filled image shows this point (uv 0..1 across the quad).
bool filled(vec2 uv, vec2 p, float amount, int code) {
  int method = code / 4, origin = code - method * 4;
  if (method == 1) return origin == 0 ? uv.x <= amount : uv.x >= 1.0 - amount;
  if (method == 2) return origin == 0 ? uv.y <= amount : uv.y >= 1.0 - amount;
  if (method == 3) {  // clockwise from the origin edge: bottom, right, top, left
    const float kPi = 3.14159265;
    float start = origin == 0 ? -0.5 * kPi : origin == 1 ? 0.0 : origin == 2 ? 0.5 * kPi : kPi;
    float turned = mod(start - atan(p.y, p.x), 2.0 * kPi);
    return turned <= amount * 2.0 * kPi;
  }
  return true;
}

void main() {
  int kind = int(v_params.x + 0.5);
  if (kind == 3 || kind == 4) {  // glyph fill or outline
    float dist = (texture(u_font, v_uv).r * 255.0 - 128.0) / u_distance_scale;
    float aa = max(length(fwidth(v_local)) * 0.5, 1e-3);
    if (kind == 3) {
      o_color = vec4(v_color.rgb, v_color.a * smoothstep(-aa, aa, dist));
    } else {
      o_color = vec4(v_outline.rgb, v_outline.a * smoothstep(-aa, aa, dist + v_params.y));
    }
    if (o_color.a <= 0.002) discard;
    return;
  }
  vec2 p = v_local;
  float aa = max(max(fwidth(p.x), fwidth(p.y)), 1e-4);
  float m = min(v_half.x, v_half.y);
  float d, tone = 1.0;
  vec4 outline = v_outline;
  float outline_width = v_params.y;
  vec2 q = p / max(m, 1e-4);
  if (kind == 0) {
    d = sd_box(p, v_half);
  } else if (kind == 1) {
    d = sd_round_box(p, v_half, min(m * 0.6, 30.0));
  } else if (kind == 2) {
    d = sd_ellipse(p, v_half);
  } else {
    vec2 s = icon(kind - 10, q);
    d = s.x * m;
    tone = s.y * m;
    if (outline_width <= 0.0) {  // icons get a dark rim of their own colour
      outline_width = 0.08 * m;
      outline = vec4(v_color.rgb * 0.38, v_color.a);
    }
  }
  if (!filled(p / (2.0 * v_half) + 0.5, p, v_params.z, int(v_params.w + 0.5))) discard;
  float coverage = 1.0 - smoothstep(-aa * 0.5, aa * 0.5, d);
  if (coverage <= 0.002) discard;
  vec3 body = v_color.rgb;
  if (kind >= 10) {
    body *= mix(0.72, 1.0, smoothstep(-aa * 0.5, aa * 0.5, tone));
    body *= mix(0.9, 1.12, clamp(q.y * 0.5 + 0.5, 0.0, 1.0));
  }
  float inner = outline_width > 0.0 ? 1.0 - smoothstep(-aa * 0.5, aa * 0.5, d + outline_width) : 1.0;
  vec3 rgb = mix(outline.rgb, body, inner);
  float alpha = mix(outline.a, v_color.a, inner) * coverage;
  o_color = vec4(rgb, alpha);
}
)";

}  // namespace ws::shaders
