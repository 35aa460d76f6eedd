#include "platform/render/ShadowBlobs.h"

#include <algorithm>
#include <unordered_map>

namespace ws {

namespace {
constexpr float kMaxBlobSize = 3.f;       // metres across; bigger things are scenery
constexpr float kMinCasterHeight = 0.06f;  // flatter things (pads, decals) cast nothing
constexpr float kContactSlack = 0.06f;    // a receiver's top may poke this far into the caster
constexpr float kDarkness = 0.6f;         // right under an object standing on the floor
constexpr float kFadeHeight = 3.f;        // metres above the surface where a blob is gone
constexpr float kSpread = 1.3f;           // blob peeks out round the footprint
constexpr float kLeanShare = 0.3f;        // how far a blob leans, of the full sun shadow
constexpr float kHeightSpread = 0.25f;    // and grows as the object rises
constexpr float kMinHalfSize = 0.15f;
constexpr float kLift = 0.015f;           // above the surface, so it never flickers into it

struct Box {
  Vec3 lo{1e30f}, hi{-1e30f};
  void Add(const ShadowBox& b) {
    lo = glm::min(lo, b.lo);
    hi = glm::max(hi, b.hi);
  }
  float Width() const { return std::max(hi.x - lo.x, hi.z - lo.z); }
};

// The top of the highest receiver under `box`'s middle, skipping its own group or part.
bool SurfaceUnder(const Box& box, const void* group, const void* part,
                  const std::vector<ShadowBox>& receivers, float* top) {
  float cx = 0.5f * (box.lo.x + box.hi.x), cz = 0.5f * (box.lo.z + box.hi.z);
  bool found = false;
  for (const ShadowBox& r : receivers) {
    if ((group && r.group == group) || r.part == part) continue;
    if (cx < r.lo.x || cx > r.hi.x || cz < r.lo.z || cz > r.hi.z) continue;
    if (r.hi.y > box.lo.y + kContactSlack) continue;
    if (!found || r.hi.y > *top) *top = r.hi.y;
    found = true;
  }
  return found;
}

void AddBlob(const Box& box, const void* group, const void* part,
             const std::vector<ShadowBox>& receivers, Vec2 lean, std::vector<ShadowBlob>* out) {
  if (box.hi.y - box.lo.y < kMinCasterHeight || box.Width() > kMaxBlobSize) return;
  float top = 0.f;
  if (!SurfaceUnder(box, group, part, receivers, &top)) return;
  float height = std::max(0.f, box.lo.y - top);
  float fade = 1.f - height / kFadeHeight;
  if (fade <= 0.f) return;
  float grow = kSpread * (1.f + kHeightSpread * height);
  Vec2 half(std::max(kMinHalfSize, 0.5f * (box.hi.x - box.lo.x) * grow),
            std::max(kMinHalfSize, 0.5f * (box.hi.z - box.lo.z) * grow));
  Vec2 shift = lean * (kLeanShare * (box.hi.y - top));
  Vec3 centre(0.5f * (box.lo.x + box.hi.x) + shift.x, top + kLift, 0.5f * (box.lo.z + box.hi.z) + shift.y);
  out->push_back({centre, half, kDarkness * fade});
}
}  // namespace

void BuildShadowBlobs(const std::vector<ShadowBox>& casters,
                      const std::vector<ShadowBox>& receivers, Vec2 lean,
                      std::vector<ShadowBlob>* out) {
  std::unordered_map<const void*, Box> groups;
  std::vector<const void*> order;  // first-seen order keeps the output stable
  for (const ShadowBox& c : casters) {
    auto [it, fresh] = groups.try_emplace(c.group);
    if (fresh) order.push_back(c.group);
    it->second.Add(c);
  }
  for (const void* g : order) {
    const Box& box = groups[g];
    if (box.Width() <= kMaxBlobSize) {
      AddBlob(box, g, nullptr, receivers, lean, out);
      continue;
    }
    for (const ShadowBox& c : casters) {
      if (c.group != g) continue;
      Box own;
      own.Add(c);
      AddBlob(own, nullptr, c.part, receivers, lean, out);
    }
  }
}

}  // namespace ws
