#pragma once
// ATMMachine: a cash machine an unlock pad opens. Once open it stays open across launches (the
// "ATM" key). Standing on its plate fills a meter; a full meter pays out the amount it shows as
// a burst of flying notes and a counted-up coin gain, once per visit. The amount then refills
// slowly up to the scene's figure (not saved: a launch starts it full).
#include <memory>

#include "core/Tags.h"
#include "persistence/PrefKeys.h"
#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Ref.h"

namespace ws {
class Collider;
class Image;
class Text;
}  // namespace ws

class ATMMachine : public ws::Listed<ATMMachine> {
 public:
  static constexpr const char* kOpenKey = pref::kAtmOpen;
  static constexpr const char* kPlayerTag = tags::kPlayer;
  static constexpr float kCloseUpDelay = 9.f;     // seconds after opening before the close-up
  static constexpr float kCloseUpSeconds = 2.f;   // how long the close-up holds
  static constexpr float kPlateScale = 1.2f;      // the marker while the player stands on it
  static constexpr float kPlateTweenSeconds = 0.3f;
  static constexpr float kArmingSeconds = 0.6f;   // on the plate before the meter may fill
  static constexpr float kFillPerStep = 0.02f;    // per physics step: full in one second
  static constexpr float kPayoutWait = 0.6f;      // full meter to the first note
  static constexpr int kMaxPayoutNotes = 30;
  static constexpr float kNoteInterval = 0.01f;   // one note leaves the slot this often
  static constexpr float kNoteScale = 1.2f;
  static constexpr float kCountUpDelay = 0.63f;   // after the first note, coins start counting
  static constexpr float kCountUpSeconds = 0.8f;
  static constexpr int kCountUpSteps = 16;        // coin payments spread over the count-up
  static constexpr float kRefillSeconds = 3.f;    // one unit back in the machine this often
  static constexpr int kRefillUnit = 1;

  // Scene references and values.
  ws::Ref<ws::GameObject> Indicator;
  ws::RoutineHandle _unload;
  bool isdicrese = false;
  bool isUnload = false;
  ws::Ref<ws::GameObject> Cam;
  ws::Ref<ws::Image> fillImage;
  ws::Ref<ws::GameObject> GeneratePoint;
  std::shared_ptr<const ws::ObjectTemplate> noteTemplate;  // one payout note
  int moneyCount = 0;  // the amount it holds when full
  ws::Ref<ws::Text> monyText;
  int temp_coin = 0;  // the player's coins once the running payout has landed

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(ws::Collider& other) override;
  void OnTriggerStay(ws::Collider& other) override;
  void OnTriggerExit(ws::Collider& other) override;

  void OnATm();  // opens it for good

  // What a visitor (the bot) reads: the amount a full meter pays now, and whether it is open.
  int amount() const { return amount_; }
  bool isOpen() const;
  // Coins its payouts have given since the scene loaded (what the run report counts).
  int paidOut() const { return paid_out_; }
  float fill() const;

 private:
  ws::Routine Arm();
  void SetFill(float amount);
  void ShowAmount();
  void Payout();
  void SendNote();
  void PayCountStep();
  void Refill();
  void CloseUp();

  int amount_ = 0;
  int paid_out_ = 0;
  bool paid_this_visit_ = false;
  // The running payout: what it pays in all, what it has paid, and its count-up steps so far.
  int payout_total_ = 0;
  int payout_paid_ = 0;
  int payout_step_ = 0;
  int notes_left_ = 0;
};
