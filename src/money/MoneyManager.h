#pragma once
// MoneyManager: one money pile beside a station. Every unit paid in becomes a
// note jumping onto the next free slot (six slots stay free); the pile's value
// and note count survive a restart in the preference store. Walking into the
// pile sends every note flying to the player.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Text.h"

class MoneyManager : public ws::Component {
 public:
  // Listed in ws::Registry<MoneyManager> from its Awake to its OnDestroy.
  using RegistryKind = MoneyManager;
  void Awake() override { ws::Registry<MoneyManager>::Join(*this); }
  void OnDestroy() override { ws::Registry<MoneyManager>::Leave(*this); }
  static constexpr int kFreeSlots = 6;           // slots a pile never fills through AddMoney
  static constexpr int kBurstFreeSlots = 10;     // and through the ten-unit burst
  static constexpr int kBurstUnits = 10;
  static constexpr float kBurstStep = 0.08f;
  static constexpr float kNoteJumpHeight = 0.4f;
  static constexpr float kNoteJumpSeconds = 1.f;
  static constexpr float kRecollectSeconds = 0.5f;  // while the player stays on the pile
  static constexpr float kReseatSeconds = 0.8f;     // after the last collection
  static constexpr const char* kValueKey = "Money";
  static constexpr const char* kCountKey = "Money2";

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
};
