/*
 * Runs the player character from frame to frame: it reads the joystick, moves and turns the player
 * relative to the camera in use, and fades a wall that hides it. Two switches gate the walk:
 * isPlayerMovementStop makes Update return before moving, and a disabled mover skips the move;
 * GoPlayerInside sets both and SetControllOn releases both. Upgrades change the shared PlayerVO
 * record, store it, then derive speed and Capacity from it through the level tables.
 */
#include "player/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "core/Events.h"
#include "core/GD.h"
#include "core/HapticManager.h"
#include "core/SoundManager.h"
#include "core/Tags.h"
#include "persistence/DataManager.h"
#include "platform/engine/Time.h"
#include "platform/graphics/Camera.h"
#include "platform/input/VariableJoystick.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/Log.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerModelVO.h"

namespace {
constexpr int kTargetFrameRate = 60;
constexpr int kRaiseCapacity = 1;
constexpr int kRaiseSpeed = 2;
constexpr const char* kInputParameter = anims::kPlayerInput;

// Table value at `level`, held inside the table (an empty table keeps `fallback`).
template <class T>
T LevelValue(const std::vector<T>& table, int level, T fallback) {
  // The empty test has to come first: with no entries the upper bound would be -1, below the lower
  // bound 0, which std::clamp does not allow. With three values, level 7 reads index 2 and level
  // -1 reads index 0.
  if (table.empty()) return fallback;
  size_t i = static_cast<size_t>(std::clamp(level, 0, static_cast<int>(table.size()) - 1));
  return table[i];
}

ws::Transform* TransformOf(const ws::Ref<ws::GameObject>& o) {
  return o ? &o->transform() : nullptr;
}
template <class C>
ws::Transform* TransformOf(const ws::Ref<C>& c) {
  return c ? &c->transform() : nullptr;
}
// The camera the player sees through steers it: the follow camera, or the
// view a game switched to (the cleaning game's carriage camera looks straight
// down the aisle, so its screen-up is not the follow camera's).
ws::GameObject* SteeringCamera(ws::GameObject* follow_camera) {
  ws::Camera* live = ws::CameraBrain::Live();
  if (live && live->isActiveAndEnabled()) return &live->gameObject();
  return follow_camera;
}
}  // namespace

void PlayerController::Awake() {
  ws::Registry<PlayerController>::Join(*this);
  ws::Time::SetTargetFrameRate(kTargetFrameRate);
  ChnagePlayer(0);
}

void PlayerController::Start() {
  // _coin and latC both start at 0, so loading a positive balance counts as a rise: it refreshes
  // the UI and adds nothing to coins_spent_.
  coin(DataManager::Instance()->data.Money);
  GD::MoneyRef = monyRef;
}

void PlayerController::coin(int value) {
  // Needs the old balance, so this has to run before _coin is overwritten. Going from 130 to 90
  // adds 40 to coins_spent_; a rise adds nothing.
  if (value < _coin) coins_spent_ += _coin - value;
  _coin = value;
  if (auto* label = Coin_txt.get()) label->text = GD::KFormator(static_cast<float>(value));
  DataManager::Instance()->data.Money = value;
  DataManager::Instance()->MarkDirty();  // autosaved a moment later
  if (latC < value) Events::ResetUI();
  latC = value;
}

void PlayerController::SetPlayerData(std::shared_ptr<PlayerVO> pv) {
  if (!pv) return;
  _playerVo = std::move(pv);
  // The current values are the fallbacks, so a scene with empty tables keeps its speed and
  // Capacity whatever the levels say.
  speed = LevelValue(_speedValue, _playerVo->SpeedLevel, speed);
  Capacity = LevelValue(_capacityValue, _playerVo->capacityLevel, Capacity);
  if (auto* burst = UpdateParticle.get()) burst->Play();
}

// The next level must index its table: past the last value a level would read nothing.
bool PlayerController::CanRaise(int increseTYpe) const {
  // With four values, level 2 can rise, since 3 is below 4, and level 3 cannot. A missing record
  // counts as level 0.
  const int speed_level = _playerVo ? _playerVo->SpeedLevel : 0;
  const int capacity_level = _playerVo ? _playerVo->capacityLevel : 0;
  if (increseTYpe == kRaiseSpeed)
    return _speedValue.empty() || speed_level + 1 < static_cast<int>(_speedValue.size());
  if (increseTYpe == kRaiseCapacity)
    return _capacityValue.empty() || capacity_level + 1 < static_cast<int>(_capacityValue.size());
  return false;
}

void PlayerController::UpdatePlayerData(int increseTYpe) {
  if (!_playerVo) _playerVo = std::make_shared<PlayerVO>();
  if (CanRaise(increseTYpe)) {
    if (increseTYpe == kRaiseSpeed) _playerVo->SpeedLevel += 1;
    if (increseTYpe == kRaiseCapacity) _playerVo->capacityLevel += 1;
  } else if (increseTYpe == kRaiseSpeed || increseTYpe == kRaiseCapacity) {
    ws::Log::Info("PlayerController: level kept at the top of its table");
  }
  DataManager::Instance()->UpdatePlayerData(*_playerVo);
  SetPlayerData(_playerVo);
}

void PlayerController::Update() {
  ws::Animator* animator = anim.get();
  // 1. The walk that fits what is carried (the vacuum keeps its own).
  if (!isCleanning && animator) animator->SetAnimationSet(Rolls.empty() ? NOrmalWalk : bagWalk);

  // 2-3. The stick, and how hard it is pushed, also while movement is locked.
  ws::VariableJoystick* stick = variableJoystick.get();
  float h = stick ? stick->Horizontal() : 0.f;
  float v = stick ? stick->Vertical() : 0.f;
  // Scaled by speed, so the animator and the kStillInput test see stick length times speed: half a
  // push at speed 5 gives 2.5.
  float input = std::sqrt((h * speed) * (h * speed) + (v * speed) * (v * speed));
  if (animator) animator->SetFloat(kInputParameter, input);
  if (isPlayerMovementStop) return;

  // 4-5. Move through the camera's rotation: screen-up follows the camera.
  ws::GameObject* cam = SteeringCamera(PlayerCamera.get());
  ws::CharacterMover* mover = characterController.get();
  if (mover && mover->isActiveAndEnabled()) {
    // The stick lies in the camera's screen plane, so a tilted camera adds a vertical part: at a
    // 45 degree pitch a full push up at speed 5 gives about 3.5 along the ground.
    ws::Quat q = cam ? cam->transform().rotation() : ws::QuatIdentity();
    mover->SimpleMove(q * ws::Vec3(h, v, 0.f) * speed);
  }

  // 6. Standing: dust off, facing kept.
  if (input <= kStillInput) {
    IsPArticle = false;
    if (auto* f = foot1.get()) f->Stop();
    if (auto* f = foot2.get()) f->Stop();
    return;
  }

  // 7. Turn toward the steering direction on the ground.
  ws::Vec3 forward = cam ? cam->transform().forward() : ws::kVecForward;
  ws::Vec3 right = cam ? cam->transform().right() : ws::kVecRight;
  forward.y = 0.f;
  float len = glm::length(forward);
  // A camera looking straight down has no ground part in its forward, and dividing by that length
  // would give invalid numbers. A zero forward leaves the sideways part to steer the turn.
  forward = len > 0.00001f ? forward / len : ws::Vec3(0.f);
  ws::Vec3 d = forward * v + right * h;
  if (glm::length(d) > kTurnMinimum) {
    ws::Quat goal = ws::LookRotation(d, ws::kVecUp);
    // Covers a share of the remaining angle: at 60 frames per second 20 / 60 is about a third, so
    // the turn starts fast and eases in.
    transform().SetRotation(ws::Slerp(transform().rotation(), goal, kTurnRate * ws::Time::deltaTime()));
  }

  // 8. Dust while walking.
  if (!IsPArticle) {
    IsPArticle = true;
    if (auto* f = foot1.get()) f->Play();
    if (auto* f = foot2.get()) f->Play();
  }
}

void PlayerController::LateUpdate() { SeeThrough(); }

// Keeps at most one wall faded, remembered in mesh. The ray runs from the follow camera through
// the player and its first hit decides: a tagged wall is faded if none is held, and an untagged
// hit restores the held one. A miss changes nothing.
void PlayerController::SeeThrough() {
  ws::GameObject* cam = PlayerCamera.get();
  if (!cam) return;
  ws::Vec3 from = cam->transform().position();
  ws::Vec3 dir = transform().position() - from;
  if (glm::length(dir) < 1e-5f) return;
  ws::RaycastHit hit;
  if (!scene().physics().Raycast(from, glm::normalize(dir), kSeeThroughRange, &hit)) return;
  ws::GameObject& hit_object = hit.collider->gameObject();
  bool see_through = hit_object.CompareTag(kSeeThroughTag) && !hit_object.CompareTag(tags::kPlayer);
  if (see_through && !mesh) {
    ws::MeshRenderer* r = hit_object.GetComponent<ws::MeshRenderer>();
    if (!r) return;
    mesh = r->ref<ws::MeshRenderer>();
    r->material->color.a = kFadedAlpha;
    raycastHitProcessed = true;
  } else if (!hit_object.CompareTag(kSeeThroughTag) && mesh) {
    if (auto* r = mesh.get()) r->material->color.a = 1.f;
    mesh.reset();
    raycastHitProcessed = false;
  }
}

void PlayerController::SetMover(bool on) {
  if (auto* m = characterController.get()) m->SetEnabled(on);
}

void PlayerController::PlaceAtInside() {
  if (auto* inside = PlayerPoseInside.get()) transform().SetPosition(inside->transform().position());
}

// Walks the player to PlayerPoseInside by tween with mover and stick locked; SetControllOn unlocks
// both when the tween completes.
void PlayerController::GoPlayerInside() {
  SetMover(false);
  DataManager::Instance()->data.isPlayerInside = true;
  ws::GameObject* inside = PlayerPoseInside.get();
  if (inside) {
    ws::Vec3 target = inside->transform().position();
    ws::Vec3 look = target - transform().position();
    look.y = 0.f;
    if (glm::length(look) > 1e-4f) transform().SetRotation(ws::LookRotation(look));
    // The callback holds a reference and not a bare pointer, so a player destroyed during the walk
    // is skipped.
    ws::Ref<PlayerController> self = ref<PlayerController>();
    ws::tw::Move(&gameObject(), target, kInsideWalkSeconds).OnComplete([self] {
      if (auto* p = self.get()) p->SetControllOn();
    });
  }
  isPlayerMovementStop = true;
  if (auto* a = anim.get()) a->SetFloat(kInputParameter, 1.f);
  // No target means no tween and so no completion call; without this the player would stay locked.
  if (!inside) SetControllOn();
}

// Places the player at once and also lifts the movement lock, even one set before the call;
// SetPlayerPose does the same placing but leaves the lock as it was.
void PlayerController::SetPlayerDirectPose() {
  SetMover(false);
  isPlayerMovementStop = true;
  PlaceAtInside();
  SetMover(true);
  isPlayerMovementStop = false;
}

void PlayerController::SetPlayerPose() {
  SetMover(false);
  PlaceAtInside();
  SetMover(true);
}

void PlayerController::SetControllOn() {
  SetMover(true);
  isPlayerMovementStop = false;
}

void PlayerController::SetForCleaning() {
  // Stops Update from replacing the vacuum walk with the normal or bag walk on the next frame.
  isCleanning = true;
  SoundManager::Cue(&SoundManager::StartVacuum);
  if (auto* v = Vacume.get()) v->SetActive(true);
  if (auto* a = anim.get()) a->SetAnimationSet(VacumWalk);
}

void PlayerController::SetForTrain() {
  isCleanning = false;
  SoundManager::Cue(&SoundManager::StopVacuum);
  if (auto* v = Vacume.get()) v->SetActive(false);
  if (auto* a = anim.get()) a->SetAnimationSet(NOrmalWalk);
}

void PlayerController::movingMOny(ws::Transform& target) {
  hapticIndex += 1;
  SoundManager::Cue(&SoundManager::playPayTick);  // throttled: one tick per few coins
  if (hapticIndex % kNotesPerFlight != 0 || !noteTemplate) return;
  ws::Vec3 start = moneyTrans ? moneyTrans->transform().position() : transform().position();
  ws::GameObject* note = scene().Instantiate(*noteTemplate, start, transform().rotation());
  if (!note) return;
  ws::Ref<PlayerController> self = ref<PlayerController>();
  ws::tw::Jump(note, target.position(), kNoteJumpHeight, 1, kNoteJumpSeconds).OnComplete([self] {
    if (auto* p = self.get())
      if (p->hapticIndex % kNotesPerFlight == 0) HapticManager::Instance()->lightImpact();
  });
  // The lifetime runs 0.05 seconds past the jump, which leaves time for the landing callback
  // before the note goes.
  scene().Destroy(note, kNoteLifetime);
}

// Builds and wires the new model before the old one is removed, so a bad pid, a failed copy or a
// model without a rig leaves the current one in place.
void PlayerController::ChnagePlayer(int pid) {
  PlayerModelBank* bank = PlayerModelBank::Instance();
  if (!bank || pid < 0 || static_cast<size_t>(pid) >= bank->Characters.size() ||
      !bank->Characters[static_cast<size_t>(pid)])
    return;  // a scene without models: the player stays an empty rig
  ws::GameObject* copy = scene().Instantiate(*bank->Characters[static_cast<size_t>(pid)]);
  if (!copy) return;
  PlayerModelVO* rig = copy->GetComponentInChildren<PlayerModelVO>(true);
  if (!rig) {
    scene().Destroy(copy);
    return;
  }
  c_player = rig->ref<PlayerModelVO>();
  rig->SetObject(TransformOf(foot1), TransformOf(foot2), TransformOf(moneyTrans),
                 TransformOf(TicketTrans), &transform(), TransformOf(GadgetsHolder),
                 TransformOf(ObjectHolder), TransformOf(Vacume));
  playerMash = copy->ref();
  anim = rig->_anim;
  if (auto* old = currentPlayer.get()) scene().Destroy(old);
  currentPlayer = copy->ref();
}
