#pragma once
// StarController: the station's stars. Completed pads, hires and upgrades send stars flying into
// the HUD counter; each landing adds one to the total, which raises the station level and walks
// the star sequence that brings out the next pads.
//
// A level stops at the last threshold: past it the bar stays full and the level stays put.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "progression/UnlockObjectData.h"

namespace ws {
class Image;
class Text;
}  // namespace ws
struct GameData;

class StarController : public ws::Component {
 public:
  static inline ws::Ref<StarController> instance;  // set when the scene starts

  std::vector<UnlockObjectData> unlockObjectData;
  std::shared_ptr<const ws::ObjectTemplate> StarObj;
  ws::Ref<ws::GameObject> generatePOse;
  std::vector<ws::Ref<ws::GameObject>> coinPoses;
  ws::Ref<ws::GameObject> RefPose;
  std::vector<int> starValue;  // star totals that pass each level
  ws::Ref<ws::Image> fillImage;
  ws::Ref<ws::Text> Star_txt;
  ws::Ref<ws::Text> LevelNumber;
  ws::Ref<ws::GameObject> Mainstar;
  std::vector<ws::Ref<ws::GameObject>> UnlockObjects;
  std::vector<ws::Ref<ws::GameObject>> Walls;
  std::vector<ws::Ref<ws::GameObject>> cameras;
  bool isFIrt = false;

  int Star() const;
  void Star(int value);  // runs the level and sequence checks and rewrites the HUD

  // Sends `count` stars from the spawn point to the HUD counter, one each 0.1 s.
  void CoinUpdate(int count);
  void StarGenerate(int count) { CoinUpdate(count); }
  void UnlockNextObejct(const UnlockObjectData& entry);
  void OnUnlockObject();
  void OnPlayerCamera();
  void ANimateMainStart();

  void Awake() override;
  void Start() override;
  void Update() override;

  // Stars made and not landed yet (tests, tools).
  int StarsInFlight() const { return in_flight_; }

  // Scene values beyond these are damaged: a record is brought back inside them when it loads.
  static constexpr int kMaxStars = 1000000;

 private:
  ws::Routine Burst(int count);
  void SendOne(int index);
  void Land(ws::Ref<ws::GameObject> star);
  ws::GameObject* PointFor(int index) const;
  void LevelCheck(GameData& data);
  void SequenceCheck(GameData& data);
  void ShowHud(const GameData& data);
  void Restore(GameData& data);

  int star_ = 0;
  int in_flight_ = 0;
  int camera_level_ = -1;  // the level whose camera is showing, until OnPlayerCamera
};

// The flying star's own touch: it turns slowly about its face while it flies.
class StarAnimation : public ws::Component {
 public:
  float speed = 180.f;  // degrees a second

  void Update() override;

 private:
  float angle_ = 0.f;
};
