#include "staff/AI_Ticketer.h"

#include <algorithm>
#include <string>

#include "core/Helper.h"
#include "core/Tags.h"
#include "passengers/TPoseAdder.h"
#include "passengers/TicketManager.h"
#include "platform/graphics/Animator.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Shapes.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "platform/tween/Tweens.h"
#include "player/CameraHelpers.h"
#include "player/PlayerController.h"
#include "stations/TicketGenerator.h"
#include "stations/TicketMachine.h"

namespace {
constexpr const char* kWaitTimer = "Wait";
constexpr const char* kWait2Timer = "Wait2";
constexpr const char* kShowChangeTimer = "ShowChangeEnd";
constexpr const char* kReplanTimer = "Replan";
const ws::Vec3 kCarriedScale{16.f, 48.f, 16.f};  // a printed ticket's size on a carried stack

// The level's entry, or the nearest one a record past either end can mean. Empty lists keep
// `current`.
template <class T>
T LevelValue(const std::vector<T>& values, int level, T current, const std::string& what) {
  if (values.empty()) {
    ws::Log::Error("AI_Ticketer: no " + what + " levels in its template; keeps " +
                   std::to_string(current));
    return current;
  }
  const int last = static_cast<int>(values.size()) - 1;
  if (level < 0 || level > last)
    ws::Log::Info("AI_Ticketer: " + what + " level " + std::to_string(level) + " is past its " +
                  std::to_string(last + 1) + " entries; the nearest one is used");
  return values[static_cast<size_t>(std::clamp(level, 0, last))];
}

// The zone with `tag` under a station, for a runner that has to find it by itself.
ws::Collider* ZoneUnder(ws::GameObject& station, const char* tag) {
  for (ws::Collider* c : station.GetComponentsInChildren<ws::Collider>())
    if (c->CompareTag(tag) && c->enabled()) return c;
  return nullptr;
}

template <class Station>
Station* StationWithId(ws::Scene& scene, int id) {
  for (const ws::Ref<Station>& s : ws::Registry<Station>::InSceneOrder(scene))
    if (Station* station = s.get(); station && station->id == id && station->isActiveAndEnabled())
      return station;
  return nullptr;
}
}  // namespace

// ---- Hire and levels ----

void AI_Ticketer::StartHelp(int hid, const std::shared_ptr<TicketFillerVO>& record) {
  hid_ = hid;
  SetState(TicketerState::kStarting);
  Trigger(anims::kIdle);
  TicketFillerVO levels = record ? *record : TicketFillerVO{};
  Helper::Execute(this, [this, levels] {
    TakeLevels(levels);
    Trigger(anims::kWalk);
    WalkOn(true);
  }, kStartSeconds);
}

void AI_Ticketer::UpdateValues(const std::shared_ptr<TicketFillerVO>& record) {
  if (!record) return;
  TakeLevels(*record);
  if (ws::NavAgent* a = agent.get()) a->speed = speed;
  // Show the change: the close-up frames the runner for a moment.
  if (GlobalAnimCam* cam = GlobalAnimCam::instnace.get()) cam->animCam(transform());
  if (PlayerController* player = PlayerController::Find(); player && player->PlayerCamera)
    player->PlayerCamera->SetActive(false);
  if (ws::ParticleSystem* p = UpdateParticle.get()) p->Play();
  CancelInvoke(kShowChangeTimer);
  Invoke(kShowChangeTimer, kShowChangeSeconds, [this] { EndShowChange(); });
}

void AI_Ticketer::EndShowChange() {
  if (PlayerController* player = PlayerController::Find(); player && player->PlayerCamera)
    player->PlayerCamera->SetActive(true);
  if (GlobalAnimCam* cam = GlobalAnimCam::instnace.get()) cam->OffCam();
}

void AI_Ticketer::TakeLevels(const TicketFillerVO& record) {
  speed = LevelValue(speedValue, record.Speed, speed, "speed");
  Capacity = LevelValue(capacityValue, record.capacity, Capacity, "capacity");
}

// ---- Walking ----

void AI_Ticketer::SetState(TicketerState next) { state_ = next; }

void AI_Ticketer::Trigger(const char* name) {
  if (ws::Animator* a = _anim.get()) a->SetTrigger(name);
}

void AI_Ticketer::WalkOn(bool to_desk) {
  replanning_ = false;
  CancelInvoke(kReplanTimer);
  SetState(to_desk ? TicketerState::kToDesk : TicketerState::kToGenerator);
  TicketManager* route = TicketManager::Find();
  std::vector<ws::GameObject*> points;
  if (route)
    for (const ws::Ref<ws::GameObject>& p : to_desk ? route->GetTPose : route->SetTPose)
      if (p) points.push_back(p.get());
  if (points.empty()) {
    ws::Log::Error(std::string("AI_Ticketer ") + name() + ": no route points toward the " +
                   (to_desk ? "desk" : "generator") + "; it stands");
    return;
  }
  ws::GameObject* point = points[static_cast<size_t>(ws::Random::Range(0, static_cast<int>(points.size())))];
  end = point->ref();
  const TPoseAdder* marker = point->GetComponent<TPoseAdder>();
  currentID = marker ? marker->id : 0;
  HeadFor(point->transform().position());
}

void AI_Ticketer::HeadFor(const ws::Vec3& target) {
  ws::NavAgent* a = agent.get();
  if (!a) return;
  a->SetEnabled(true);
  a->speed = speed;
  a->isStopped = false;
  a->SetDestination(target);
}

void AI_Ticketer::Update() {
  if (state_ != TicketerState::kToDesk && state_ != TicketerState::kToGenerator) return;
  const ws::NavAgent* a = agent.get();
  if (!a || !a->isActiveAndEnabled() || !a->onCrowd() || !a->hasDestination()) return;
  if (a->remainingDistance() <= kArrivedWithin) Replan();
}

// At the end of a walk without having entered its station's zone: head for the zone itself;
// when that fails too, pick a fresh point after a pause.
void AI_Ticketer::Replan() {
  if (IsInvoking(kReplanTimer)) return;
  const bool to_desk = state_ == TicketerState::kToDesk;
  if (!replanning_) {
    ws::GameObject* station = nullptr;
    if (to_desk) {
      if (auto* desk = StationWithId<TicketMachine>(scene(), currentID)) station = &desk->gameObject();
    } else if (auto* generator = StationWithId<TicketGenerator>(scene(), currentID)) {
      station = &generator->gameObject();
    }
    if (ws::Collider* zone = station ? ZoneUnder(*station, to_desk ? tags::kTicketDrop : tags::kTicketPickUp) : nullptr) {
      ws::Log::Info(std::string("AI_Ticketer ") + name() + ": reached " +
                    (end ? end->name : std::string("its point")) + " outside the " +
                    (to_desk ? "desk" : "generator") + " " + std::to_string(currentID) +
                    "; heading for its zone");
      replanning_ = true;
      const ws::Aabb box = zone->bounds();
      HeadFor((box.min + box.max) * 0.5f);
      return;
    }
  }
  Invoke(kReplanTimer, kRetrySeconds, [this, to_desk] { WalkOn(to_desk); });
}

// ---- Stations ----

void AI_Ticketer::OnTriggerEnter(ws::Collider& other) { OnTriggerStay(other); }

// A zone counts while the runner is walking to that kind of station; standing in one already
// (a re-planned walk that ends inside) counts as entering it.
void AI_Ticketer::OnTriggerStay(ws::Collider& other) {
  if (state_ == TicketerState::kToGenerator && other.CompareTag(tags::kTicketPickUp)) {
    auto* generator = other.gameObject().GetComponentInParent<TicketGenerator>();
    if (generator && generator->id == currentID) EnterGenerator(*generator);
  } else if (state_ == TicketerState::kToDesk && other.CompareTag(tags::kTicketDrop)) {
    auto* desk = other.gameObject().GetComponentInParent<TicketMachine>();
    if (desk && desk->id == currentID) EnterDesk(*desk);
  }
}

bool AI_Ticketer::PlayerCollecting() const {
  const PlayerController* player = PlayerController::Find();
  return player && player->IsTicketCollecting;
}

namespace {
// A printed ticket the runner may take: still there, and not already in the player's hands.
bool Takeable(const ws::GameObject* ticket) {
  if (!ticket) return false;
  const PlayerController* player = PlayerController::Find();
  return !player || !player->Carries(*ticket);
}

bool HasTickets(const TicketGenerator& generator) {
  return std::any_of(generator._tickets.begin(), generator._tickets.end(),
                     [](const ws::Ref<ws::GameObject>& t) { return Takeable(t.get()); });
}
}  // namespace

void AI_Ticketer::EnterGenerator(TicketGenerator& generator) {
  replanning_ = false;
  CancelInvoke(kReplanTimer);
  if (PlayerCollecting() || !HasTickets(generator)) {
    Trigger(anims::kIdle);
    _TicketGeneratorTMp = generator.ref<TicketGenerator>();
    SetState(TicketerState::kWaitingAtGenerator);
    Invoke(kWaitTimer, kRetrySeconds, [this] { Wait(); });
    return;
  }
  CollectTicket(generator);
}

void AI_Ticketer::Wait() {
  TicketGenerator* generator = _TicketGeneratorTMp.get();
  if (!generator) {  // the generator went: back on the road
    WalkOn(false);
    return;
  }
  if (!PlayerCollecting() && HasTickets(*generator))
    CollectTicket(*generator);
  else
    Invoke(kWaitTimer, kRetrySeconds, [this] { Wait(); });
}

void AI_Ticketer::CollectTicket(TicketGenerator& TG) {
  for (int pass = 0; pass < Capacity && static_cast<int>(Tickets.size()) < Capacity; ++pass) {
    // Gone ones and those the player holds are dropped from the stack without using a pass.
    while (!TG._tickets.empty() && !Takeable(TG._tickets.back().get())) TG._tickets.pop_back();
    if (TG._tickets.empty()) break;
    if (PlayerCollecting()) continue;
    ws::GameObject* ticket = TG._tickets.back().get();
    TG._tickets.pop_back();
    const float n = static_cast<float>(Tickets.size());
    ws::Transform& t = ticket->transform();
    t.SetParent(TicketTrans ? &TicketTrans->transform() : &transform(), true);
    t.SetLocalRotation(ws::QuatIdentity());
    t.SetLocalScale(kCarriedScale);
    ws::tw::LocalJump(ticket, {0.f, n * kCarryLayer, 0.f}, kPickJumpHeight, 1, kPickJumpSeconds);
    Tickets.push_back(ticket->ref());
  }
  TG.UpdateText();
  Trigger(anims::kWalk);
  WalkOn(true);
}

void AI_Ticketer::EnterDesk(TicketMachine& desk) {
  replanning_ = false;
  CancelInvoke(kReplanTimer);
  if (!Tickets.empty() && desk.currentTicket < desk.maxTicketCount) {
    SetState(TicketerState::kDelivering);
    StartRoutine(ArrangeTicket(desk.ref<TicketMachine>()));
    return;
  }
  Trigger(anims::kIdle);
  _TicketMachineTMp = desk.ref<TicketMachine>();
  SetState(TicketerState::kWaitingAtDesk);
  Invoke(kWait2Timer, kRetrySeconds, [this] { Wait2(); });
}

void AI_Ticketer::Wait2() {
  TicketMachine* desk = _TicketMachineTMp.get();
  if (!desk) {  // the desk went: back on the road
    WalkOn(true);
    return;
  }
  if (desk->currentTicket >= desk->maxTicketCount) {
    Invoke(kWait2Timer, kRetrySeconds, [this] { Wait2(); });
    return;
  }
  SetState(TicketerState::kDelivering);
  StartRoutine(ArrangeTicket(desk->ref<TicketMachine>()));
}

ws::Routine AI_Ticketer::ArrangeTicket(ws::Ref<TicketMachine> _TM) {
  SetState(TicketerState::kDelivering);
  TicketMachine* desk = _TM.get();
  if (desk && !Tickets.empty() && desk->currentTicket < desk->maxTicketCount) {
    // From the top of the stack down, while the desk has room counting those in flight.
    for (int i = static_cast<int>(Tickets.size()) - 1; i >= 0; --i) {
      desk = _TM.get();
      if (!desk || desk->currentTicketTemp >= desk->maxTicketCount) break;
      ws::GameObject* ticket = Tickets[static_cast<size_t>(i)].get();
      if (!ticket) continue;
      desk->AddTicket(&ticket->transform(), false);
      tTickets.push_back(ticket->ref());
      ++deliveries_;
      co_await ws::WaitForSeconds{kHandOverSeconds};
    }
  }
  for (const ws::Ref<ws::GameObject>& handed : tTickets)
    std::erase_if(Tickets, [&handed](const ws::Ref<ws::GameObject>& t) { return t == handed; });
  tTickets.clear();
  std::erase_if(Tickets, [](const ws::Ref<ws::GameObject>& t) { return !t; });
  Trigger(anims::kWalk);
  WalkOn(false);
}
