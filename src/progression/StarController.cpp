#include "progression/StarController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GD.h"
#include "core/Helper.h"
#include "core/SoundManager.h"
#include "persistence/DataManager.h"
#include "player/PlayerController.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/services/Haptics.h"
#include "platform/services/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "progression/StarFlight.h"

namespace {
constexpr float kToPointSeconds = 0.6f;  // first leg: from the spawn point to the star's own point
constexpr float kMergeSeconds = 1.f;     // second leg: into the HUD counter, shrinking to size
constexpr float kBetweenStars = 0.1f;    // game seconds between two stars of one burst
constexpr int kPulseTweenId = 534;       // the HUD star's pulse; a new landing restarts it
const ws::Vec3 kPulsePunch{0.23f, 0.23f, 0.23f};
constexpr float kPulseSeconds = 0.1f;
constexpr int kPulseVibrato = 10;
constexpr float kPulseElasticity = 1.f;
constexpr float kLevelCameraSeconds = 1.2f;  // how long a level's camera shot lasts
constexpr const char* kPlayerCameraTimer = "OnPlayerCamera";

GameData& Record() { return DataManager::Instance()->data; }

// The save file is written at once, off the frame: stars land often and the frame goes on.
void WriteSave() { DataManager::Instance()->SaveSoon(); }

void SetActive(const ws::Ref<ws::GameObject>& object, bool on) {
  if (auto* o = object.get()) o->SetActive(on);
}
}  // namespace

void StarController::Awake() { instance = ref<StarController>(); }

void StarController::Start() {
  instance = ref<StarController>();
  GameData& data = Record();
  Restore(data);
}

// A damaged or outgrown record (a level past the thresholds, a sequence position past the
// list, a total no station hands out) is brought back inside what this scene holds.
void StarController::Restore(GameData& data) {
  const int last_level = std::max(0, static_cast<int>(starValue.size()) - 1);
  const int entries = static_cast<int>(unlockObjectData.size());
  const int level = std::clamp(data.UnlockStarLevel, 0, last_level);
  const int reached = std::clamp(data.currentUnlock, 0, entries);
  const int stars = std::clamp(data.StarCount, 0, kMaxStars);
  if (level != data.UnlockStarLevel || reached != data.currentUnlock || stars != data.StarCount)
    ws::Log::Info("star record brought back inside this station: level " +
                  std::to_string(data.UnlockStarLevel) + " -> " + std::to_string(level) +
                  ", sequence " + std::to_string(data.currentUnlock) + " -> " +
                  std::to_string(reached) + ", stars " + std::to_string(data.StarCount) + " -> " +
                  std::to_string(stars));
  data.UnlockStarLevel = level;
  data.currentUnlock = reached;
  if (auto* label = LevelNumber.get()) label->text = std::to_string(level + 1);
  Star(stars);

  // Entries reached before that come back at every launch...
  for (int i = 0; i < data.currentUnlock; ++i)
    if (unlockObjectData[i].isOnNextTime) UnlockNextObejct(unlockObjectData[i]);
  // ...and so does the latest one, while entries remain.
  const int latest = data.currentUnlock - 1;
  if (data.currentUnlock > 0 && data.currentUnlock < entries &&
      data.StarCount >= unlockObjectData[latest].UnlockCount)
    UnlockNextObejct(unlockObjectData[latest]);
}

int StarController::Star() const { return star_; }

void StarController::Star(int value) {
  star_ = std::clamp(value, 0, kMaxStars);
  GameData& data = Record();
  data.StarCount = star_;  // the file follows at the next save moment
  LevelCheck(data);
  SequenceCheck(data);
  ShowHud(data);
}

void StarController::LevelCheck(GameData& data) {
  if (starValue.empty()) return;
  const int last_level = static_cast<int>(starValue.size()) - 1;
  data.UnlockStarLevel = std::clamp(data.UnlockStarLevel, 0, last_level);
  auto* bar = fillImage.get();
  const int threshold = starValue[data.UnlockStarLevel];
  if (star_ < threshold) {
    if (bar) bar->fillAmount = static_cast<float>(star_) / static_cast<float>(threshold);
    return;
  }
  if (bar) bar->fillAmount = 1.f;
  if (data.UnlockStarLevel >= last_level) return;  // the top: the bar stays full
  data.UnlockStarLevel += 1;
  SoundManager::Cue(&SoundManager::playLevelUp);
  if (auto* label = LevelNumber.get()) label->text = std::to_string(data.UnlockStarLevel + 1);
  const int next = starValue[data.UnlockStarLevel];
  if (bar) bar->fillAmount = next > 0 ? std::min(1.f, static_cast<float>(star_) / next) : 1.f;
  ws::Log::Info("station level " + std::to_string(data.UnlockStarLevel + 1) + " at " +
                std::to_string(star_) + " stars");
  WriteSave();
}

void StarController::SequenceCheck(GameData& data) {
  const int entries = static_cast<int>(unlockObjectData.size());
  if (data.currentUnlock < 0 || data.currentUnlock >= entries) return;
  const int reached = data.currentUnlock;
  const UnlockObjectData& entry = unlockObjectData[reached];
  if (data.StarCount < entry.UnlockCount) return;
  data.currentUnlock += 1;
  // The entry is fixed now: another one reached within the delay shows its own objects.
  ws::Ref<StarController> self = ref<StarController>();
  Helper::Execute(this, [self, reached] {
    StarController* me = self.get();
    if (!me || reached >= static_cast<int>(me->unlockObjectData.size())) return;
    WriteSave();
    ws::Log::Info("star sequence entry " + std::to_string(reached + 1) + " shows (" +
                  std::to_string(me->unlockObjectData[reached].UnlockCount) + " stars)");
    me->UnlockNextObejct(me->unlockObjectData[reached]);
  }, entry.startDelayTime);
}

void StarController::ShowHud(const GameData& data) {
  auto* label = Star_txt.get();
  if (!label) return;
  if (starValue.empty()) {
    label->text = std::to_string(star_);
    return;
  }
  const int level = std::clamp(data.UnlockStarLevel, 0, static_cast<int>(starValue.size()) - 1);
  label->text = std::to_string(star_) + "/" + std::to_string(starValue[level]);
}

void StarController::CoinUpdate(int count) {
  if (count <= 0) return;
  StartRoutine(Burst(count));
}

ws::Routine StarController::Burst(int count) {
  for (int i = 0; i < count; ++i) {
    if (i > 0) co_await ws::WaitForSeconds{kBetweenStars};
    SendOne(i);
  }
}

// The i-th star's own point; a burst larger than the list reuses the last point, and a
// controller without points flies straight from the spawn point.
ws::GameObject* StarController::PointFor(int index) const {
  if (!coinPoses.empty()) {
    const size_t i = std::min(static_cast<size_t>(index), coinPoses.size() - 1);
    if (auto* point = coinPoses[i].get()) return point;
  }
  return generatePOse.get();
}

void StarController::SendOne(int index) {
  ws::GameObject* spawn = generatePOse.get();
  ws::GameObject* point = PointFor(index);
  ws::GameObject* counter = RefPose.get();
  if (!StarObj || !spawn || !point || !counter) {
    // Nothing to fly: the star still counts.
    Land({});
    return;
  }
  ws::GameObject* star = scene().Instantiate(*StarObj, spawn->transform().position(),
                                             ws::QuatIdentity(), &spawn->transform());
  if (!star) {
    Land({});
    return;
  }
  starflight::PlaceOn(*star, *spawn);
  ++in_flight_;
  ws::Ref<StarController> self = ref<StarController>();
  ws::Ref<ws::GameObject> flying = star->ref();
  ws::Ref<ws::GameObject> merge = counter->ref();
  starflight::FlyTo(*star, *point, kToPointSeconds)
      .Ease(ws::Ease::InBounce)
      .OnComplete([self, flying, merge] {
        ws::GameObject* s = flying.get();
        ws::GameObject* m = merge.get();
        if (!s || !m) {
          if (auto* me = self.get()) me->Land(flying);
          return;
        }
        starflight::Reparent(*s, *m);
        ws::tw::Scale(*s, ws::Vec3(1.f), kMergeSeconds);
        starflight::FlyHome(*s, kMergeSeconds).OnComplete([self, flying] {
          if (auto* me = self.get()) me->Land(flying);
        });
      });
}

void StarController::Land(ws::Ref<ws::GameObject> star) {
  if (star) in_flight_ = std::max(0, in_flight_ - 1);
  ANimateMainStart();
  // Straight to the device: the game's haptics switch does not silence a landing star.
  ws::Haptics::Impact(ws::HapticImpact::kLight);
  Star(Star() + 1);
  WriteSave();
  if (auto* s = star.get()) scene().Destroy(s);
}

void StarController::ANimateMainStart() {
  ws::tw::KillTweens(kPulseTweenId);
  ws::GameObject* icon = Mainstar.get();
  if (!icon) return;
  ws::Ref<ws::GameObject> held = Mainstar;
  ws::tw::PunchScale(*icon, kPulsePunch, kPulseSeconds, kPulseVibrato, kPulseElasticity)
      .Id(kPulseTweenId)
      .OnComplete([held] {
        if (auto* o = held.get()) o->transform().SetLocalScale(ws::Vec3(1.f));
      });
}

void StarController::UnlockNextObejct(const UnlockObjectData& entry) {
  for (const ws::Ref<ws::GameObject>& object : entry.OnObejcts) SetActive(object, true);
}

void StarController::OnUnlockObject() {
  const int index = Record().UnlockStarLevel - 1;
  if (index < 0) return;
  const auto at = static_cast<size_t>(index);
  if (at < UnlockObjects.size()) SetActive(UnlockObjects[at], true);
  if (at < Walls.size()) SetActive(Walls[at], false);
  // A mini-game holding the camera keeps it; the shot waits for a later level.
  if (isFIrt || GD::isStadyCam || at >= cameras.size() || !cameras[at]) return;
  isFIrt = true;
  camera_level_ = index;
  SetActive(cameras[at], true);
  if (auto* player = PlayerController::Find()) SetActive(player->PlayerCamera, false);
  // A named timer: it comes back even if this object sleeps meanwhile.
  Invoke(kPlayerCameraTimer, kLevelCameraSeconds, [this] { OnPlayerCamera(); });
}

void StarController::OnPlayerCamera() {
  if (auto* player = PlayerController::Find()) SetActive(player->PlayerCamera, true);
  if (camera_level_ >= 0 && static_cast<size_t>(camera_level_) < cameras.size())
    SetActive(cameras[static_cast<size_t>(camera_level_)], false);
  camera_level_ = -1;
}

void StarController::Update() {
  if (ws::Input::DebugKeys() && ws::Input::GetKeyDown(ws::Key::kL)) Star(Star() + 1);
}

void StarAnimation::Update() {
  angle_ = std::fmod(angle_ + speed * ws::Time::deltaTime(), 360.f);
  transform().SetLocalEulerAngles({0.f, 0.f, angle_});
}
