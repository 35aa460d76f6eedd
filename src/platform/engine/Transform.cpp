/*
 * Holds an object's place in the tree as local position, rotation and scale, and works out world
 * values only when they are read. A change marks the transform and its descendants stale; the next
 * read rebuilds just the part asked for, going up through the parents, and keeps it. World setters
 * convert into the parent's space and go through the local setters, so they mark the subtree too.
 * A parent link and the parent's child list must change together.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/engine/GameObject.h"

namespace ws {

namespace {
// Bit for bit, so that -0 and +0 (or two NaNs) are told apart like any other change.
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

void Transform::Moved() {
  ++version_;
  // Reading a child's world part reads its parent's as well and clears a flag there, so a fully
  // stale transform has no fresh descendant. With even one part fresh, the walk must run again.
  if (stale_ == kEveryPart) return;  // the subtree is stale already
  stale_ = kEveryPart;
  for (Transform* c : children_) c->ParentMoved();
}

void Transform::ParentMoved() {
  if (stale_ == kEveryPart) return;
  ++version_;
  stale_ = kEveryPart;
  for (Transform* c : children_) c->ParentMoved();
}

void Transform::SetLocalPosition(const Vec3& p) {
  if (SameBits(p, local_position_)) return;
  local_position_ = p;
  Moved();
}

void Transform::SetLocalRotation(const Quat& r) {
  if (SameBits(r, local_rotation_)) return;
  local_rotation_ = r;
  Moved();
}

void Transform::SetLocalScale(const Vec3& s) {
  if (SameBits(s, local_scale_)) return;
  local_scale_ = s;
  Moved();
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  Moved();
}

void Transform::SetParent(Transform* parent, bool keep_world) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a loop
  // Read the world pose before the links change; afterwards these getters would answer relative to
  // the new parent.
  Vec3 world_pos = position();
  Quat world_rot = rotation();
  Vec3 world_scale = lossyScale();
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  Moved();
  if (keep_world) {
    SetPosition(world_pos);
    SetRotation(world_rot);
    // Scale is divided per axis: world 2 under a parent of 4 becomes local 0.5. Where the parent's
    // axis is zero, the world value is used as it is, to avoid dividing by zero.
    Vec3 parent_scale = parent_ ? parent_->lossyScale() : Vec3(1.f);
    SetLocalScale(Vec3(parent_scale.x != 0.f ? world_scale.x / parent_scale.x : world_scale.x,
                       parent_scale.y != 0.f ? world_scale.y / parent_scale.y : world_scale.y,
                       parent_scale.z != 0.f ? world_scale.z / parent_scale.z : world_scale.z));
  }
  owner_->OnParentChanged();
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The index counts the list without this transform: moving A to 2 in A, B, C gives B, C, A. A
  // negative or too large index means last.
  if (index < 0 || index > static_cast<int>(s.size())) index = static_cast<int>(s.size());
  s.insert(s.begin() + index, this);
}

// Descends one name per part and takes the first child that matches, without backtracking: with
// two children named arm, arm/hand looks only in the first. An empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_) {
      if (c->owner_->name == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

// Each part is worked out exactly as the chain of parents would give it, so a
// kept value equals a fresh one bit for bit.
const Mat4& Transform::WorldMatrix() const {
  if (stale_ & kMatrix) {
    Mat4 m = TRS(local_position_, local_rotation_, local_scale_);
    world_matrix_ = parent_ ? parent_->WorldMatrix() * m : m;
    stale_ &= static_cast<uint8_t>(~kMatrix);
  }
  return world_matrix_;
}

Mat4 Transform::localToWorld() const { return WorldMatrix(); }

Mat4 Transform::worldToLocal() const {
  if (stale_ & kInverse) {
    world_inverse_ = glm::inverse(WorldMatrix());
    stale_ &= static_cast<uint8_t>(~kInverse);
  }
  return world_inverse_;
}

Vec3 Transform::position() const {
  if (stale_ & kPosition) {
    world_position_ =
        parent_ ? Vec3(parent_->WorldMatrix() * Vec4(local_position_, 1.f)) : local_position_;
    stale_ &= static_cast<uint8_t>(~kPosition);
  }
  return world_position_;
}

Quat Transform::rotation() const {
  if (stale_ & kRotation) {
    world_rotation_ = parent_ ? parent_->rotation() * local_rotation_ : local_rotation_;
    stale_ &= static_cast<uint8_t>(~kRotation);
  }
  return world_rotation_;
}

Vec3 Transform::lossyScale() const {
  if (stale_ & kScale) {
    // Multiplies per axis and ignores rotation: under a parent scaled (2, 1, 1), a child turned 90
    // degrees about z still reports x as 2, though its x axis lies along the parent's y.
    world_scale_ = parent_ ? parent_->lossyScale() * local_scale_ : local_scale_;
    stale_ &= static_cast<uint8_t>(~kScale);
  }
  return world_scale_;
}

void Transform::SetPosition(const Vec3& p) {
  SetLocalPosition(parent_ ? Vec3(parent_->worldToLocal() * Vec4(p, 1.f)) : p);
}

void Transform::SetRotation(const Quat& r) {
  SetLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * r) : r);
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
  return Vec3(WorldMatrix() * Vec4(local, 1.f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  return Vec3(worldToLocal() * Vec4(world, 1.f));
}

void Transform::LookAt(const Vec3& world_target, const Vec3& up) {
  Vec3 d = world_target - position();
  if (glm::length(d) < 1e-6f) return;
  SetRotation(LookRotation(d, up));
}

void Transform::Rotate(const Vec3& euler_local) {
  // Multiplying on the right turns about the transform's own axes; normalizing keeps repeated
  // turns from drifting off unit length.
  SetLocalRotation(glm::normalize(local_rotation_ * Euler(euler_local)));
}

}  // namespace ws
