#pragma once
// Station upgrade pads. A pad stands beside its station with an arrow-up marker, a fill bar and
// the level label. Standing on it fills the bar (after a short wait); a full bar opens the
// upgrade popup, which offers the next level for money or for a rewarded ad. A step raises the
// record's levels by one, saves it, brings the station up at its new level, awards stars, walks
// the upgrade sequence on and hides the pad. A pad at the top level stays away.
//
// UpgradePad holds what every pad shares; StationUpgradePad adds the record and the station, and
// the aliases below keep each member's name. Each member's differences (popup type, save call,
// stars, fill pace) are its row in UpgradePads.cpp (PadKind).
#include <memory>
#include <string>

#include "persistence/DataReceiver.h"
#include "persistence/GameData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Routine.h"

namespace ws {
class Collider;
class GameObject;
class Image;
class Text;
}  // namespace ws
class GateCounter;
class SecurityMachine;
class TicketGenerator;
class TicketMachine;
class TrainManager;

// A record's levels as a pad reads them (every upgrade record has these fields).
struct UpgradeLevels {
  int capacityLevel = 0;
  int SpeedLevel = 0;
  bool isSpecial = false;
};

class UpgradePad : public ws::Listed<UpgradePad> {
 public:
  static constexpr float kEntryWaitSeconds = 0.6f;  // standing this long before the bar fills
  static constexpr float kFillPerStep = 0.02f;      // bar growth per physics step
  static constexpr float kMarkerGrown = 1.3f;       // the marker's scale while the player stands on it
  static constexpr float kMarkerSeconds = 0.3f;
  static constexpr int kTopLevel = 3;    // the stations' tables and models cover capacity levels 0..3
  static constexpr int kShownLevelBase = 2;  // the label shows SpeedLevel + 2

  // Purchases since the game started, by payment (the run report reads them).
  struct Purchases {
    int money = 0;
    int ad = 0;
  };
  static Purchases& purchases();

  // Settings (scene data).
  ws::Ref<ws::Collider> MyCollider;    // the pad's trigger
  ws::Ref<ws::GameObject> Indicator;   // the marker; it grows while the player stands on it
  ws::Ref<ws::Text> LevelText;         // the level label
  ws::Ref<ws::Image> fillImage;        // the fill bar (0..1)
  bool isRightSIde = false;            // walks the right-hand upgrade sequence
  int starCount = 0;                   // stars of this pad (desk and generator pads)

  // Runtime.
  bool isdicrese = false;  // the player is on the pad
  bool isUnload = false;   // the entry wait is over: the bar may fill
  float fill() const { return fill_; }

  // Which popup page (1 train, 2 ticket desk, 3 gate counter, 4 security, 5 generator).
  virtual int PopupType() const = 0;
  // The station's object name ("Desk1", "LeftTrain"); empty without a station.
  virtual std::string StationName() const = 0;
  virtual bool HasRecord() const = 0;
  virtual UpgradeLevels Levels() const = 0;

  // The price of the next level, as shown and as charged: AllUpdateCost[capacityLevel + 1], or
  // -1 when the list holds no such entry.
  int Price() const;
  // The pad has a record below the top level and a price for the next step.
  bool CanUpgrade() const;

  void ChekForOn();
  void OnUI();
  void UpdateValues(bool isSp);
  void UpdateData(int val);
  void CloseBtn();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTriggerEnter(ws::Collider& other) override;
  void OnTriggerStay(ws::Collider& other) override;
  void OnTriggerExit(ws::Collider& other) override;

 protected:
  // Each member's row (PadKind in UpgradePads.cpp) answers these.
  virtual float EntryWaitSeconds() const = 0;
  virtual float FillPerStep() const = 0;
  virtual int StarsFor(bool isSp) const = 0;
  virtual bool StepsSequence() const = 0;
  virtual void OnPopupOpened() = 0;       // the desk pad's stars for opening
  virtual void AfterStep(bool isSp) = 0;  // the generator's analytics
  // One step on the record: isSpecial = isSp, both levels + 1.
  virtual void RaiseRecord(bool isSp) = 0;
  virtual void SaveRecord() = 0;   // the data manager's copy-back of this member
  virtual void StationCall() = 0;  // the station takes the new level

 private:
  void SetFill(float value);
  void ScaleMarker(float scale, bool tween);
  ws::Routine EntryWait();

  float fill_ = 0.f;
  ws::RoutineHandle wait_;
};

template <class VO, class Station>
class StationUpgradePad : public UpgradePad, public DataReceiver<VO> {
 public:
  std::shared_ptr<VO> _gateTicketChecker;  // the pad's record (the record's name in every pad)
  ws::Ref<Station> TM;                     // the station it upgrades (the train's pad: _TrainManager)

  void SetData(std::shared_ptr<VO> record) override;
  int PopupType() const override;
  std::string StationName() const override;
  bool HasRecord() const override { return _gateTicketChecker != nullptr; }
  UpgradeLevels Levels() const override;

 protected:
  int StarsFor(bool isSp) const override;
  float EntryWaitSeconds() const override;
  float FillPerStep() const override;
  bool StepsSequence() const override;
  void OnPopupOpened() override;
  void AfterStep(bool isSp) override;
  void RaiseRecord(bool isSp) override;
  void SaveRecord() override;
  void StationCall() override;

 private:
  void LoadCall();
};

using TrainUpgrade = StationUpgradePad<TrainVO, TrainManager>;
using TMUpgrade = StationUpgradePad<TMUpgradeVO, TicketMachine>;
using SMUpgrade = StationUpgradePad<SMUpgradeVO, SecurityMachine>;
using TicketGUpgrade = StationUpgradePad<TicketGUpgradeVO, TicketGenerator>;
using TGUpgrade = StationUpgradePad<TGUpgradeVO, GateCounter>;
// Made once, in UpgradePads.cpp, beside each member's row.
extern template class StationUpgradePad<TrainVO, TrainManager>;
extern template class StationUpgradePad<TMUpgradeVO, TicketMachine>;
extern template class StationUpgradePad<SMUpgradeVO, SecurityMachine>;
extern template class StationUpgradePad<TicketGUpgradeVO, TicketGenerator>;
extern template class StationUpgradePad<TGUpgradeVO, GateCounter>;
