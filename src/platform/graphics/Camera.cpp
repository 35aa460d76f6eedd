/*
 * Keeps follow cameras near their targets and works out the one view the player sees. Enabling a
 * camera gives it a rising serial and puts it in a shared list; CameraBrain::Update picks the
 * current scene's enabled camera with the greatest serial. The view then eases towards that
 * camera, with progress held in g_brain. Update has to follow LateUpdate, because it reads the
 * positions set there.
 */
#include "platform/graphics/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace ws {

namespace {
uint64_t g_next_serial = 1;
// The enabled cameras of every scene (a camera is enabled only while its object is active).
std::vector<Camera*>& EnabledCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}

struct BrainState {
  Ref<Camera> live;
  CameraView view;
  CameraView from;
  float blend = 1.f;  // 1: settled on the live camera
  bool has_view = false;
  Scene* scene = nullptr;
} g_brain;

// Smoothstep: slow at both ends, so t = 0.25 gives 0.156 and t = 0.5 gives 0.5.
float EaseInOut(float t) { return t * t * (3.f - 2.f * t); }

CameraView ViewOf(Camera& c) {
  CameraView v;
  v.position = c.transform().position();
  v.rotation = c.transform().rotation();
  v.fieldOfView = c.fieldOfView;
  v.nearClip = c.nearClip;
  v.farClip = c.farClip;
  return v;
}
}  // namespace

void Camera::OnEnable() {
  activation_serial_ = g_next_serial++ * 16 + static_cast<uint64_t>(std::clamp(priority, 0, 15));
  EnabledCameras().push_back(this);
}
void Camera::OnDisable() { std::erase(EnabledCameras(), this); }
// A scene that goes away frees its cameras without disabling them first.
Camera::~Camera() { std::erase(EnabledCameras(), this); }

void Camera::LateUpdate() {
  GameObject* target = follow.get();
  if (!target) return;
  Vec3 goal = target->transform().position() + followOffset;
  if (followDamping <= 0.f) {
    transform().SetPosition(goal);
    return;
  }
  // Exponential approach, so the catch-up does not depend on the frame rate: with damping 0.2 and
  // a 0.02 s frame, k is about 0.095.
  float k = 1.f - std::exp(-Time::deltaTime() / followDamping);
  transform().SetPosition(Lerp(transform().position(), goal, k));
}

void CameraBrain::Update(float unscaled_delta) {
  Scene* scene = Scene::Current();
  // A change of scene drops the old view, so the first camera found there cuts in without a blend.
  if (scene != g_brain.scene) {
    g_brain = BrainState{};
    g_brain.scene = scene;
  }
  if (!scene) return;
  Camera* best = nullptr;
  for (Camera* c : EnabledCameras())
    if (&c->scene() == scene && c->isActiveAndEnabled() &&
        (!best || c->activation_serial() > best->activation_serial()))
      best = c;
  if (!best) return;
  if (best != g_brain.live.get()) {
    // Starts from the view as shown, not from the old camera, so a switch in the middle of a blend
    // does not jump.
    g_brain.from = g_brain.view;
    g_brain.live = best->ref<Camera>();
    g_brain.blend = g_brain.has_view ? 0.f : 1.f;
  }
  g_brain.blend = std::min(1.f, g_brain.blend + unscaled_delta / kBlendSeconds);
  CameraView target = ViewOf(*best);
  if (g_brain.blend >= 1.f) {
    g_brain.view = target;
  } else {
    float t = EaseInOut(g_brain.blend);
    g_brain.view.position = glm::mix(g_brain.from.position, target.position, t);
    g_brain.view.rotation = glm::normalize(glm::slerp(g_brain.from.rotation, target.rotation, t));
    g_brain.view.fieldOfView = glm::mix(g_brain.from.fieldOfView, target.fieldOfView, t);
    // The clip planes take the new camera's values at once; only position, rotation and field of
    // view are blended.
    g_brain.view.nearClip = target.nearClip;
    g_brain.view.farClip = target.farClip;
  }
  g_brain.has_view = true;
}

Camera* CameraBrain::Live() { return g_brain.live.get(); }
const CameraView& CameraBrain::View() { return g_brain.view; }
bool CameraBrain::Blending() { return g_brain.blend < 1.f; }
void CameraBrain::Reset() { g_brain = BrainState{}; }

}  // namespace ws
