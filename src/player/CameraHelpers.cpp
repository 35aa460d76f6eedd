/*
 * Camera behaviours for the player: a trigger that switches between two tilts, followers that copy
 * a position, and a timed close-up. The tilt trigger arms a flag on entry, and OnUpdate then
 * watches the player's x offset until it is clear which side the player left by. PlayCloseUp
 * chains two timers on the player, one to switch to the close-up camera and one to switch back.
 */
#include "player/CameraHelpers.h"

#include <string>

#include "core/GD.h"
#include "core/Tags.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerController.h"

void CamTiltController::OnTriggerEnter(ws::Collider& other) {
  if (!other.CompareTag(tags::kPlayer)) return;
  distance = 0.f;
  isChnageCam = true;
}

void CamTiltController::OnUpdate() {
  if (!isChnageCam) return;
  ws::GameObject* p = player.get();
  if (!p) return;
  distance = p->transform().position().x - transform().position().x;
  // Between the two thresholds nothing happens and the flag stays set, so the test repeats next
  // frame until the player is far enough to either side.
  if (distance > kSwitchDistance)
    CHnageCam(true);
  else if (distance < -kSwitchDistance)
    CHnageCam(false);
}

void CamTiltController::CHnageCam(bool isNOrmal) {
  // Earlier tweens under these ids are killed first, or they would keep writing the same rotation
  // and offset as the new ones.
  ws::tw::Engine().Kill(kRotateTweenId);
  ws::tw::Engine().Kill(kOffsetTweenId);
  // One switch per entry: the distance is not watched again until the player re-enters the
  // trigger.
  isChnageCam = false;
  ws::Camera* offset_cam = cineTransposer ? cineTransposer.get() : cineCam.get();
  // Starts from the present offset, so a switch made halfway through another does not jump.
  myFloat = offset_cam ? offset_cam->followOffset.x : 0.f;
  if (ws::Camera* cam = cineCam.get())
    ws::tw::Rotate(&cam->gameObject(), isNOrmal ? kNormalView : kSteepView, kTiltSeconds)
        .Id(kRotateTweenId);
  // The callback holds a Ref and looks it up at each step rather than keeping a raw pointer, as
  // the tween runs on after this call returns.
  ws::Ref<CamTiltController> self = ref<CamTiltController>();
  ws::tw::Engine()
      .Value(ws::TweenTarget(self), myFloat, isNOrmal ? kNormalOffsetX : kSteepOffsetX, kTiltSeconds,
             [self](float x) {
               if (auto* z = self.get()) {
                 z->myFloat = x;
                 ws::Camera* c = z->cineTransposer ? z->cineTransposer.get() : z->cineCam.get();
                 if (c) c->followOffset.x = x;
               }
             })
      .Id(kOffsetTweenId);
}

void CamFollower::OnUpdate() {
  if (!isFollow) return;
  if (ws::GameObject* t = CamTrasn.get()) transform().SetPosition(t->transform().position());
}

void GlobalAnimCam::animCam(ws::Transform& t) {
  transform().SetPosition(t.position());
  if (auto* c = Cam.get()) c->SetActive(true);
}

void GlobalAnimCam::OffCam() {
  if (auto* c = Cam.get()) c->SetActive(false);
}

namespace {
void SetCameraActive(const ws::Ref<ws::GameObject>& camera, bool on) {
  if (ws::GameObject* c = camera.get()) c->SetActive(on);
}
}  // namespace

void PlayCloseUp(ws::Ref<ws::GameObject> cam, float delay, float seconds, const char* timer) {
  PlayerController* player = PlayerController::Find();
  if (!player || !cam) return;
  // Copied into a string because the callback runs later, when the text behind the timer pointer
  // may be gone. The suffix keeps the two timers' names apart.
  const std::string end_timer = std::string(timer) + "End";
  player->Invoke(timer, delay, [cam, seconds, end_timer] {
    // Player, camera and flag are all looked up again, since each can change during the delay.
    PlayerController* p = PlayerController::Find();
    if (!p || !cam || GD::isStadyCam) return;
    SetCameraActive(cam, true);
    SetCameraActive(p->PlayerCamera, false);
    p->Invoke(end_timer, seconds, [cam] {
      // The flag decides just whether the player's camera comes back; the close-up camera is
      // switched off either way. The player's camera goes on first, so there is no moment between
      // the two calls with both off.
      if (PlayerController* q = PlayerController::Find(); q && !GD::isStadyCam) SetCameraActive(q->PlayerCamera, true);
      SetCameraActive(cam, false);
    });
  });
}
