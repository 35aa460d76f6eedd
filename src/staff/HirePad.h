#pragma once
// HirePad: a square on the floor with a price label and a worker figure standing on it. The
// player pays into it one coin a physics step (after a short wait on entry); once the price is
// met the hire is saved and the worker walks to its post, where its station takes over the chore
// for good. The remaining price is kept under the pad's name + id, so a payment can span visits
// and launches. Each role (the desk's cashier, the security checker, the train cleaner, the desk's
// ticket runner) is a HireRole below, which adds its record, its station and its few differences.
#include <memory>
#include <string>

#include "persistence/DataReceiver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/graphics/Animator.h"
#include "platform/ui/Text.h"

namespace ws {
class Collider;
}  // namespace ws

class HirePad : public ws::Listed<HirePad> {
 public:
  static constexpr float kEntryWaitSeconds = 0.6f;  // standing this long before coins flow
  static constexpr float kTurnSeconds = 0.8f;       // the hired worker turns toward its post
  static constexpr float kWalkSeconds = 1.f;        // and walks there (a role may take longer)
  static constexpr const char* kHireTrigger = "HR";  // the worker waiting to be hired
  static constexpr const char* kWalkTrigger = "walk";

  // Settings (scene data).
  int id = 0;                             // pad number; part of the price key
  ws::Ref<ws::Collider> MyCollider;       // the pad's trigger
  ws::Ref<ws::GameObject> Indicator;      // the floor marker, hidden once paid
  int UnlockCount = 0;                    // full price (from the hire price list)
  ws::Ref<ws::Text> CostText;             // the remaining price
  ws::Ref<ws::Animator> _ANim;            // the worker figure (its object is what walks)
  ws::Ref<ws::GameObject> setPose;        // the worker's post: where it walks and how it faces
  int starCount = 0;                      // stars awarded for each payment

  // Runtime.
  bool isdicrese = false;  // the player is on the pad
  bool isUnload = false;   // the entry wait is over: paying may go on

  int Count() const { return coin_; }
  void Count(int value);  // stores under PriceKey() and rewrites the label
  std::string PriceKey() const { return name() + std::to_string(id); }

  // The role as the run report and the bot name it ("cashier", "cleaner"...).
  virtual const char* RoleName() const = 0;
  virtual bool IsBought() const = 0;
  // Whether hiring here can bring anyone into service (the station is there to take them).
  virtual bool CanServe() const { return true; }
  // Staff are hired once the tutorial is done: a worker taking over a station the tutorial
  // still asks the player to serve would leave its step unfinishable. Until then the pads stay
  // away (a price that takes no coins only puzzles a player) and come out when it ends.
  static bool HiringOpen();

  void ChekForOn();
  virtual void HireCall() = 0;
  virtual void SpeedCall() = 0;
  virtual void capacityCall() = 0;
  void RuntoPositions();
  void ValueUpdated();

  void Awake() override;
  void OnDestroy() override;
  void OnEnable() override { ChekForOn(); }
  void OnTriggerEnter(ws::Collider& other) override;
  void OnTriggerStay(ws::Collider& other) override;
  void OnTriggerExit(ws::Collider& other) override;

 protected:
  // Index of this role's price in the data manager's hire price list.
  virtual int PriceIndex() const = 0;
  virtual float WalkSeconds() const { return kWalkSeconds; }
  // The role's station call with the record: the station shows its own worker and works.
  virtual void StationCall() = 0;
  // Paid in full, just before HireCall (the runner's pad hides its figure there).
  virtual void BeforeHire() {}
  // Paid in full, after the stars (the cleaner's pad counts on the right-hand sequence).
  virtual void AfterPaid() {}
  ws::GameObject* Worker() const { return _ANim ? &_ANim->gameObject() : nullptr; }

 private:
  void SetUI();
  void Paid();
  ws::Routine EntryWait();

  int coin_ = 0;
  bool waiting_for_tutorial_ = false;  // put away while the tutorial runs
  ws::RoutineHandle wait_;
};

// The record-keeping half every role shares: the pad keeps the saved entry it is handed at load
// (a default one of its own until then), and each hire or level change copies it back.
template <class VO>
class HireRole : public HirePad, public DataReceiver<VO> {
 public:
  std::shared_ptr<VO> _gateTicketChecker = std::make_shared<VO>();  // the pad's record

  void SetData(std::shared_ptr<VO> record) override {
    if (!record) return;
    _gateTicketChecker = std::move(record);
    StationCall();
    // The hand-over of a save comes a moment after start, when the pad may already show: a
    // hired record puts it away, so a hire is never paid for twice.
    if (gameObject().activeInHierarchy()) ChekForOn();
  }
  bool IsBought() const override { return _gateTicketChecker->isBought; }
  void HireCall() override {
    _gateTicketChecker->isBought = true;
    UpdateData(false);
  }
  void SpeedCall() override {
    ++_gateTicketChecker->Speed;
    UpdateData(true);
  }
  void capacityCall() override {
    ++_gateTicketChecker->capacity;
    UpdateData(true);
  }

 protected:
  // Saves the record and brings the worker into service; `isUpdateVal` on a level change.
  virtual void UpdateData(bool isUpdateVal) {
    (void)isUpdateVal;
    SaveRecord();
    RuntoPositions();
  }
  virtual void SaveRecord() = 0;  // the data manager's copy-back of this role
};
