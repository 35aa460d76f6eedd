#include "platform/render/MeshBuilder.h"

#include <cmath>

namespace ws {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kRoundedBoxRadius = 0.12f;  // of the unit box: chunky, toy-like edges
constexpr int kRoundedBoxSteps = 2;         // segments per half corner
constexpr int kCylinderSides = 16;          // low-poly, still round at phone size
constexpr int kSphereSlices = 18;
constexpr int kSphereStacks = 10;
constexpr float kCapsuleEndHeight = 0.25f;  // each round end of the capsule

// Appends a triangle a-b-c, flipping it when its edges' cross product points inwards.
void AddTriangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c) {
  const Vec3& pa = m.vertices[a].position;
  Vec3 face = glm::cross(m.vertices[b].position - pa, m.vertices[c].position - pa);
  Vec3 outward = m.vertices[a].normal + m.vertices[b].normal + m.vertices[c].normal;
  if (glm::dot(face, outward) < 0.f) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

// A grid of (cols+1) x (rows+1) vertices already pushed from `first`, row by row.
void AddGrid(MeshData& m, uint32_t first, int cols, int rows) {
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      uint32_t i0 = first + static_cast<uint32_t>(r * (cols + 1) + c);
      uint32_t i1 = i0 + 1, i2 = i0 + static_cast<uint32_t>(cols + 1), i3 = i2 + 1;
      AddTriangle(m, i0, i1, i3);
      AddTriangle(m, i0, i3, i2);
    }
}

// The six faces of the unit cube: normal, u axis, v axis.
struct Face {
  Vec3 n, u, v;
};
constexpr Face kFaces[6] = {
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
};

MeshData Box() {
  MeshData m;
  for (const Face& f : kFaces) {
    uint32_t first = static_cast<uint32_t>(m.vertices.size());
    for (int j = 0; j <= 1; ++j)
      for (int i = 0; i <= 1; ++i) {
        float s = static_cast<float>(i) - 0.5f, t = static_cast<float>(j) - 0.5f;
        m.vertices.push_back({f.n * 0.5f + f.u * s + f.v * t, f.n, {float(i), float(j)}});
      }
    AddGrid(m, first, 1, 1);
  }
  return m;
}

// Points on a face edge are pushed onto the rounded corner: tan spacing gives even angles.
MeshData RoundedBox() {
  const float r = kRoundedBoxRadius;
  std::vector<float> coords;
  for (int k = kRoundedBoxSteps; k >= 0; --k)
    coords.push_back(-0.5f + r - r * std::tan(kPi / 4.f * float(k) / kRoundedBoxSteps));
  for (int k = 0; k <= kRoundedBoxSteps; ++k)
    coords.push_back(0.5f - r + r * std::tan(kPi / 4.f * float(k) / kRoundedBoxSteps));
  const int n = static_cast<int>(coords.size()) - 1;
  MeshData m;
  for (const Face& f : kFaces) {
    uint32_t first = static_cast<uint32_t>(m.vertices.size());
    for (int j = 0; j <= n; ++j)
      for (int i = 0; i <= n; ++i) {
        Vec3 p = f.n * 0.5f + f.u * coords[size_t(i)] + f.v * coords[size_t(j)];
        Vec3 inner = glm::clamp(p, Vec3(-0.5f + r), Vec3(0.5f - r));
        Vec3 normal = glm::normalize(p - inner);
        Vec2 uv(coords[size_t(i)] + 0.5f, coords[size_t(j)] + 0.5f);
        m.vertices.push_back({inner + normal * r, normal, uv});
      }
    AddGrid(m, first, n, n);
  }
  return m;
}

// A flat disc at height y facing `up` (+1 or -1).
void AddCap(MeshData& m, float y, float up) {
  uint32_t centre = static_cast<uint32_t>(m.vertices.size());
  Vec3 n(0.f, up, 0.f);
  m.vertices.push_back({{0.f, y, 0.f}, n, {0.5f, 0.5f}});
  for (int i = 0; i <= kCylinderSides; ++i) {
    float a = 2.f * kPi * float(i) / kCylinderSides;
    Vec3 p(0.5f * std::cos(a), y, 0.5f * std::sin(a));
    m.vertices.push_back({p, n, {p.x + 0.5f, p.z + 0.5f}});
  }
  for (int i = 0; i < kCylinderSides; ++i)
    AddTriangle(m, centre, centre + 1 + uint32_t(i), centre + 2 + uint32_t(i));
}

MeshData Cylinder() {
  MeshData m;
  uint32_t first = 0;
  for (int j = 0; j <= 1; ++j)
    for (int i = 0; i <= kCylinderSides; ++i) {
      float a = 2.f * kPi * float(i) / kCylinderSides;
      Vec3 n(std::cos(a), 0.f, std::sin(a));
      m.vertices.push_back({n * 0.5f + Vec3(0.f, float(j) - 0.5f, 0.f), n,
                            {float(i) / kCylinderSides, float(j)}});
    }
  AddGrid(m, first, kCylinderSides, 1);
  AddCap(m, 0.5f, 1.f);
  AddCap(m, -0.5f, -1.f);
  return m;
}

// An ellipsoid-ended body: rings from the bottom pole to the top pole. `half_body` is the
// straight part's half height, `end` the round ends' height (radius 0.5 across).
MeshData Rounded(float half_body, float end) {
  MeshData m;
  const float a = 0.5f, b = end;
  std::vector<float> phis;  // -pi/2 .. pi/2, doubling the equator when there is a body
  for (int j = 0; j <= kSphereStacks; ++j) {
    float phi = -kPi / 2.f + kPi * float(j) / kSphereStacks;
    phis.push_back(phi);
    if (half_body > 0.f && j == kSphereStacks / 2) phis.push_back(phi);
  }
  int rows = static_cast<int>(phis.size()) - 1;
  bool upper = false;
  for (size_t j = 0; j < phis.size(); ++j) {
    float phi = phis[j];
    if (half_body > 0.f && j > 0 && phis[j] == phis[j - 1]) upper = true;
    float centre_y = half_body > 0.f ? (upper ? half_body : -half_body) : 0.f;
    for (int i = 0; i <= kSphereSlices; ++i) {
      float th = 2.f * kPi * float(i) / kSphereSlices;
      Vec3 p(a * std::cos(phi) * std::cos(th), centre_y + b * std::sin(phi),
             a * std::cos(phi) * std::sin(th));
      Vec3 n = glm::normalize(Vec3(std::cos(phi) * std::cos(th) / a, std::sin(phi) / b,
                                   std::cos(phi) * std::sin(th) / a));
      m.vertices.push_back({p, n, {float(i) / kSphereSlices, p.y + 0.5f}});
    }
  }
  AddGrid(m, 0, kSphereSlices, rows);
  // Pole rows collapse to points; their degenerate triangles are harmless.
  return m;
}

MeshData Plane() {
  MeshData m;
  for (int j = 0; j <= 1; ++j)
    for (int i = 0; i <= 1; ++i)
      m.vertices.push_back({{float(i) - 0.5f, 0.f, float(j) - 0.5f}, {0, 1, 0}, {float(i), float(j)}});
  AddGrid(m, 0, 1, 1);
  m.two_sided = true;
  return m;
}

MeshData Quad() {
  MeshData m;
  for (int j = 0; j <= 1; ++j)
    for (int i = 0; i <= 1; ++i)
      m.vertices.push_back({{float(i) - 0.5f, float(j) - 0.5f, 0.f}, {0, 0, -1}, {float(i), float(j)}});
  AddGrid(m, 0, 1, 1);
  m.two_sided = true;
  return m;
}
}  // namespace

MeshData BuildMesh(MeshKind kind) {
  switch (kind) {
    case MeshKind::kBox: return Box();
    case MeshKind::kRoundedBox: return RoundedBox();
    case MeshKind::kCylinder: return Cylinder();
    case MeshKind::kSphere: return Rounded(0.f, 0.5f);
    case MeshKind::kCapsule: return Rounded(0.5f - kCapsuleEndHeight, kCapsuleEndHeight);
    case MeshKind::kPlane: return Plane();
    case MeshKind::kQuad: return Quad();
  }
  return Box();
}

}  // namespace ws
