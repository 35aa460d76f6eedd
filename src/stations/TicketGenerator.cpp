#include "stations/TicketGenerator.h"

#include <algorithm>
#include <string>

#include "platform/engine/Scene.h"
#include "platform/services/Log.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerController.h"
#include "stations/PaperPlacer.h"
#include "stations/StationKit.h"

namespace {
// Seconds per tick, stack capacity (normal / special) and ticket model (normal / special) by
// level; a level without a new model keeps the one it has.
struct GeneratorLevel {
  float speed;
  int normal_capacity;
  int special_capacity;
  int normal_variant;
  int special_variant;
};
constexpr int kKeepVariant = -1;
constexpr GeneratorLevel kLevels[] = {
    {3.0f, 5, 5, 0, 0},
    {2.5f, 6, 8, 1, 2},
    {2.0f, 10, 12, 3, 4},
    {1.0f, 10, 10, kKeepVariant, kKeepVariant},
};
constexpr int kLevelCount = static_cast<int>(std::size(kLevels));
const ws::Vec3 kPrintedScale{1.f, 3.f, 1.f};  // a fresh ticket, before the stack takes it
constexpr int kPunchVibrato = 10;
}  // namespace

void TicketGenerator::SetMachins(const TicketGUpgradeVO& record, bool isEffect) {
  (void)isEffect;  // the machine always grows its new model in
  stations::ShowLevelModel(NormalMachine, PremiumMachine, record.capacityLevel, record.isSpecial);
  if (ws::GameObject* body = machine.get()) body->transform().SetLocalScale(ws::Vec3(0.f));
  if (record.capacityLevel >= 0 && record.capacityLevel < kLevelCount) {
    const GeneratorLevel& level = kLevels[record.capacityLevel];
    Speed = level.speed;
    maxTicketCount = record.isSpecial ? level.special_capacity : level.normal_capacity;
    const int variant = record.isSpecial ? level.special_variant : level.normal_variant;
    if (variant != kKeepVariant && variant < static_cast<int>(_tikicketsVerient.size()))
      _ticket = _tikicketsVerient[static_cast<size_t>(variant)];
  }
  CancelInvoke(kTickTimer);
  if (Speed > 0.f)
    InvokeRepeating(kTickTimer, kFirstTick, Speed, [this] { generateTicket(); });
  else
    ws::Log::Error("TicketGenerator " + name() + ": no tick length for this level, it stays idle");
  UpdateText();
  if (ws::GameObject* body = machine.get()) {
    ws::Ref<ws::ParticleSystem> confetti = confetyParticle;
    ws::tw::Scale(*body, 1.f, kGrowSeconds).OnComplete([confetti] {
      if (confetti) confetti->Play();
    });
  }
}

void TicketGenerator::ScalePlate(bool isEapand) {
  ws::tw::KillTweens(kPlateTweenId);
  isPlayerOn = isEapand;
  if (!plate) return;
  ws::tw::Scale(*plate, isEapand ? kPlateExpanded : kPlateNormal, kPlateSeconds)
      .Ease(ws::Ease::Linear)
      .Id(kPlateTweenId);
}

void TicketGenerator::RemoveObejcts(std::vector<ws::Ref<ws::GameObject>>& list) {
  for (const ws::Ref<ws::GameObject>& struck : list) {
    auto it = std::find(_tickets.begin(), _tickets.end(), struck);
    if (it != _tickets.end()) _tickets.erase(it);
    UpdateText();
  }
  list.clear();
}

void TicketGenerator::UpdateText() {
  if (_countText)
    _countText->text = std::to_string(_tickets.size()) + "/" + std::to_string(maxTicketCount);
}

void TicketGenerator::generateTicket() {
  // A tick with no paper only fetches the next roll.
  if (currentPaperCount <= 0) {
    if (PaperPlacer* placer = _paperPlacer.get(); placer && placer->isRollAvailable()) {
      currentPaperCount = kTicketsPerRoll;
      placer->GetRoll();
    }
    return;
  }
  --currentPaperCount;
  if (static_cast<int>(_tickets.size()) >= maxTicketCount) return;  // the unit is spent unprinted
  if (!_ticket) return;

  ws::Vec3 at = startPoint ? startPoint->transform().position() : transform().position();
  ws::Quat facing = startPoint ? startPoint->transform().rotation() : transform().rotation();
  ws::Transform* parent = parentObject ? &parentObject->transform() : nullptr;
  ws::GameObject* fresh = scene().Instantiate(*_ticket, at, facing, parent);
  if (!fresh) return;
  fresh->transform().SetPosition(at);
  fresh->transform().SetRotation(facing);
  fresh->transform().SetLocalScale(kPrintedScale);
  g = fresh->ref();
  if (machine) ws::tw::PunchScale(*machine, ws::Vec3(kPunch), kPunchSeconds, kPunchVibrato);
  ypos = kStackLayer * static_cast<float>(_tickets.size()) + kStackBase;

  if (HandToPlayer(*fresh)) return;
  LayOnStack(*fresh);
}

bool TicketGenerator::Handed(const ws::GameObject* ticket) const {
  const PlayerController* player = PlayerController::Instance();
  if (!player || !ticket) return false;
  return std::any_of(player->Tickets.begin(), player->Tickets.end(),
                     [ticket](const ws::Ref<ws::GameObject>& t) { return t.get() == ticket; });
}

bool TicketGenerator::HandToPlayer(ws::GameObject& fresh) {
  PlayerController* player = PlayerController::Instance();
  if (!player || !player->IsTicketCollecting || !isPlayerOn) return false;
  auto has_room = [player] { return static_cast<int>(player->Tickets.size()) < player->Capacity; };
  if (!has_room()) return false;

  // The stack goes first, bottom up, then the new ticket while there is room.
  for (const ws::Ref<ws::GameObject>& waiting : std::vector(_tickets)) {
    if (!has_room()) break;
    ws::GameObject* t = waiting.get();
    if (!t || Handed(t)) continue;
    player->AddTicketDirect(t->transform());
  }
  if (has_room()) {
    player->AddTicketDirect(fresh.transform());
    return true;
  }
  // The player filled up on the stack: the new ticket goes onto the stack if it fits, so nothing
  // is left lying on the counter.
  if (static_cast<int>(_tickets.size()) < maxTicketCount) return false;
  fresh.scene().Destroy(&fresh);
  g.reset();
  return true;
}

void TicketGenerator::LayOnStack(ws::GameObject& fresh) {
  ws::Ref<TicketGenerator> self = ref<TicketGenerator>();
  ws::Ref<ws::GameObject> ticket = fresh.ref();
  ws::tw::LocalJump(fresh, {0.f, ypos, 0.f}, kPrintJumpPower, 1, kPrintJumpSeconds)
      .OnComplete([self, ticket] {
        if (!self || !ticket) return;
        self->_tickets.push_back(ticket);
        self->UpdateText();
        self->LayOutStack();
      });
}

void TicketGenerator::LayOutStack() {
  // Tickets already in the player's hands stay listed until the player's run strikes them;
  // they keep their place on the player.
  const ws::Transform* stack = parentObject ? &parentObject->transform() : nullptr;
  for (size_t i = 0; i < _tickets.size(); ++i)
    if (ws::GameObject* t = _tickets[i].get(); t && t->transform().parent() == stack)
      t->transform().SetLocalPosition(
          {0.f, kStackLayer * static_cast<float>(i) + kStackBase, 0.f});
}
