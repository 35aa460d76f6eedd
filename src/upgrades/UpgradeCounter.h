#pragma once
// UpgradeCounter: the kiosk where the player buys its own upgrades. It is bought on an unlock
// pad and open for good from then on (the "UG" key); until then it stays out of the station.
// Standing on its plate fills a meter; a full meter opens the player upgrade screen.
#include "core/Tags.h"
#include "persistence/PrefKeys.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

namespace ws {
class Collider;
class Image;
}  // namespace ws
class PlayerAndAIUpgrade;

class UpgradeCounter : public ws::Listed<UpgradeCounter> {
 public:
  static constexpr const char* kOpenKey = pref::kUpgradeCounter;
  static constexpr const char* kPlayerTag = tags::kPlayer;
  static constexpr float kCloseUpDelay = 9.f;     // seconds after opening before the close-up
  static constexpr float kCloseUpSeconds = 2.f;   // how long the close-up holds
  static constexpr float kMarkerScale = 1.2f;     // the marker while the player stands on it
  static constexpr float kMarkerTweenSeconds = 0.3f;
  static constexpr float kEntryWaitSeconds = 0.6f;  // on the plate before the meter may fill
  static constexpr float kFillPerStep = 0.02f;      // per physics step: full in a second

  // Scene references.
  ws::Ref<ws::Collider> MyCollider;
  ws::Ref<ws::GameObject> Indicator;
  ws::Ref<PlayerAndAIUpgrade> _PAI;
  ws::Ref<ws::GameObject> Cam;  // the counter's own close-up camera
  ws::Ref<ws::Image> fillImage;

  // Runtime.
  ws::RoutineHandle _unload;
  bool isdicrese = false;
  bool isUnload = false;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(ws::Collider& other) override;
  void OnTriggerStay(ws::Collider& other) override;
  void OnTriggerExit(ws::Collider& other) override;

  // Called by the unlock pad that buys the counter: shows it, keeps it open, and 9 s later
  // shows it through its close-up camera for 2 s.
  void OnUpgradeCounter();
  void OnUI();

  // Bought (the key says so) and standing in the station.
  bool isOpen() const;
  float fill() const;

 private:
  ws::Routine EntryWait();
  void SetFill(float amount);
};
