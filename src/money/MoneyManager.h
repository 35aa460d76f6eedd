#pragma once
// MoneyManager: one money pile beside a station. Every unit paid in becomes a
// note jumping onto the next free slot (six slots stay free); the pile's value
// and note count survive a restart in the preference store. Walking into the
// pile sends every note flying to the player and pays the rest of the label at
// once, so a full pile loses nothing. Notes still in the air at a collection
// come back as value when they land.
#include <memory>
#include <string>
#include <vector>

#include "persistence/PrefKeys.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Text.h"

class MoneyManager : public ws::Listed<MoneyManager> {
 public:
  static constexpr int kFreeSlots = 6;           // slots a pile never fills through AddMoney
  static constexpr int kBurstFreeSlots = 10;     // and through the ten-unit burst
  static constexpr int kBurstUnits = 10;
  static constexpr float kBurstStep = 0.08f;
  static constexpr float kNoteJumpHeight = 0.4f;
  static constexpr float kNoteJumpSeconds = 1.f;
  static constexpr float kRecollectSeconds = 0.5f;  // while the player stays on the pile
  static constexpr float kReseatSeconds = 0.8f;     // after the last collection
  static constexpr const char* kValueKey = pref::kPileValuePrefix;
  static constexpr const char* kCountKey = pref::kPileNotesPrefix;

  int ID = 0;
  std::vector<ws::Ref<ws::GameObject>> moneyPos;  // the slots, from MonyPosesParent
  std::vector<ws::Ref<ws::GameObject>> moTemp;    // landed notes, in landing order
  ws::Ref<ws::GameObject> MonyPosesParent;
  int MonyCount = 0;    // slots in use, notes in the air included
  int moneyCount2 = 0;  // the value on the label
  std::shared_ptr<const ws::ObjectTemplate> Money;
  ws::Ref<ws::Text> mText;
  int tempMCount = 0;

  void Start() override;

  void AddMoney(const ws::Vec3& transPOs, bool vip, bool isFromFlight, int count);
  void AnimateMoney();
  void AddVipMoy(ws::Transform* from);
  void collectAllMoney();
  void Rearrange();

  // The player's collider entered or left this pile's zone. Each pile keeps its own flag, so
  // stepping off one pile onto the next does not stop either collecting.
  void PlayerEntered();
  void PlayerLeft();
  bool playerOnPile() const { return player_on_pile_; }

  std::string ValueKey() const { return kValueKey + std::to_string(ID); }
  std::string CountKey() const { return kCountKey + std::to_string(ID); }

 private:
  int SlotCount() const { return static_cast<int>(moneyPos.size()); }
  // One more unit of value on the label and in both keys.
  void AddValueUnit();
  void Persist();
  void ShowLabel();
  // A note flying from `from` onto slot MonyCount; it joins moTemp when it lands.
  void PlaceFlyingNote(const ws::Vec3& from);
  ws::Routine VipBurst(ws::Ref<ws::GameObject> from);
  // A note emptied off the pile while in the air has landed: it is counted by the re-seat when
  // one is due, else it takes the next slot now (so it is on the label and stored).
  void NoteReturned(ws::Ref<ws::GameObject> note);
  // Puts a returned note on slot MonyCount (or removes it from the pile when no slot is free);
  // its unit of value is counted either way.
  void SeatReturned(const ws::Ref<ws::GameObject>& note);
  void ScheduleReseat();

  bool player_on_pile_ = false;
  bool reseat_pending_ = false;
  int round_ = 0;  // collections so far; a note landing in a later round than its own returns
  std::vector<ws::Ref<ws::GameObject>> uncounted_;  // in moTemp, not yet on the label
};
