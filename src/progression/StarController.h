#pragma once
// StarController: the station's stars. Completed pads, hires and upgrades send stars flying into
// the HUD counter; each landing adds one to the total, which raises the station level and walks
// the star sequence that brings out the next pads.
//
// (Interface first; the behaviour is being built behind it.)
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
};
