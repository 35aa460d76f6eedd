#pragma once
// Transform: parent, ordered children and the local position, rotation and
// scale of one scene object, with world-space getters and setters.
//
// The world pose is kept, not rebuilt up the parent chain on every call: each
// part (matrix, inverse, position, rotation, scale) is worked out on first use
// after a change and kept until this transform, a parent or the parenting
// changes again. A change marks the whole subtree below it stale at once.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace ws {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  // Hierarchy. SetParent keeps the world pose when keep_world is true.
  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool keep_world = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(-1); }
  // Child by name, or a '/'-separated path of names below this transform.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* other) const;

  // Local pose.
  const Vec3& localPosition() const { return local_position_; }
  const Quat& localRotation() const { return local_rotation_; }
  const Vec3& localScale() const { return local_scale_; }
  // Setting the value a field already holds (bit for bit) changes nothing.
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(const Quat& r);
  void SetLocalScale(const Vec3& s);
  Vec3 localEulerAngles() const { return EulerAngles(local_rotation_); }
  void SetLocalEulerAngles(const Vec3& e) { SetLocalRotation(Euler(e)); }

  // World pose.
  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  Vec3 eulerAngles() const { return EulerAngles(rotation()); }
  void SetPosition(const Vec3& p);
  void SetRotation(const Quat& r);
  void SetEulerAngles(const Vec3& e) { SetRotation(Euler(e)); }
  Mat4 localToWorld() const;
  Mat4 worldToLocal() const;
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }

  Vec3 forward() const { return rotation() * kVecForward; }
  Vec3 right() const { return rotation() * kVecRight; }
  Vec3 up() const { return rotation() * kVecUp; }
  void LookAt(const Vec3& world_target, const Vec3& up = kVecUp);
  void Translate(const Vec3& world_delta) { SetPosition(position() + world_delta); }
  void Rotate(const Vec3& euler_local);

  // Goes up whenever the world pose may have changed: this transform's local
  // pose, a parent's, or the parenting. Whatever was worked out from the world
  // pose while the version read v is still right while it reads v.
  uint64_t version() const { return version_; }

 private:
  friend class GameObject;
  friend class Scene;
  // The parts of the world pose, each kept until the next change.
  enum WorldPart : uint8_t {
    kMatrix = 1,
    kInverse = 2,
    kPosition = 4,
    kRotation = 8,
    kScale = 16,
    kEveryPart = 31,
  };
  void DetachFromParent();
  // This transform's local pose or parent changed: it and its subtree go stale.
  void Moved();
  void ParentMoved();
  const Mat4& WorldMatrix() const;

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 local_position_{0.f};
  Quat local_rotation_ = QuatIdentity();
  Vec3 local_scale_{1.f};

  // A transform with every part stale has its whole subtree stale too (reading
  // any part below reads the same part, or the matrix, of every parent first),
  // so marking a subtree stops at the first such transform.
  mutable uint8_t stale_ = kEveryPart;
  uint64_t version_ = 0;
  mutable Mat4 world_matrix_{1.f};
  mutable Mat4 world_inverse_{1.f};
  mutable Vec3 world_position_{0.f};
  mutable Quat world_rotation_ = QuatIdentity();
  mutable Vec3 world_scale_{1.f};
};

}  // namespace ws
