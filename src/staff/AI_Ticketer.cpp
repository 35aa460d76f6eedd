#include "staff/AI_Ticketer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Helper.h"
#include "core/Tags.h"
#include "passengers/TPoseAdder.h"
#include "passengers/TicketManager.h"
#include "platform/engine/Time.h"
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
#include "stations/PaperMachine.h"
#include "stations/PaperPlacer.h"
#include "stations/TicketGenerator.h"
#include "stations/TicketMachine.h"

namespace {
constexpr const char* kWaitTimer = "Wait";
constexpr const char* kWait2Timer = "Wait2";
constexpr const char* kShowChangeTimer = "ShowChangeEnd";
constexpr const char* kReplanTimer = "Replan";
constexpr const char* kTakeTimer = "TakePaper";
constexpr const char* kSideStepTimer = "SideStep";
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

void AI_Ticketer::SetState(TicketerState next) {
  state_ = next;
  CancelInvoke(kSideStepTimer);
  side_stepping_ = false;
  still_seconds_ = 0.f;
  last_spot_ = transform().position();
}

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
  if (!to_desk)
    if (TicketGenerator* generator = StationWithId<TicketGenerator>(scene(), currentID))
      if (FetchPaperFor(*generator)) return;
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
  const bool on_round = state_ == TicketerState::kToDesk || state_ == TicketerState::kToGenerator;
  const bool on_paper_run = state_ == TicketerState::kToPaperMachine || state_ == TicketerState::kToPlacer;
  if (!on_round && !on_paper_run) return;
  const ws::NavAgent* a = agent.get();
  if (!a || !a->isActiveAndEnabled() || !a->onCrowd() || !a->hasDestination()) return;
  if (side_stepping_) return;
  if (a->remainingDistance() > kArrivedWithin) {
    WatchForStuck();
    return;
  }
  if (on_round) {
    Replan();
  } else if (!IsInvoking(kReplanTimer)) {
    // The walk ended short of the zone (someone in the way): try again after a pause.
    Invoke(kReplanTimer, kRetrySeconds, [this] { HeadForPaperStop(); });
  }
}

void AI_Ticketer::WatchForStuck() {
  const ws::Vec3 here = transform().position();
  if (ws::Distance(here, last_spot_) > kStuckWithin) {
    last_spot_ = here;
    still_seconds_ = 0.f;
    return;
  }
  still_seconds_ += ws::Time::deltaTime();
  if (still_seconds_ < kStuckSeconds) return;
  ws::NavAgent* a = agent.get();
  if (!a) return;
  const ws::Vec3 goal = a->destination();
  ws::Vec3 ahead = goal - here;
  ahead.y = 0.f;
  const float length = std::sqrt(ahead.x * ahead.x + ahead.z * ahead.z);
  if (length <= 0.f) return;
  const ws::Vec3 right{ahead.z / length, 0.f, -ahead.x / length};
  side_stepping_ = true;
  still_seconds_ = 0.f;
  a->SetDestination(here + right * (kSideStep * side_sign_));
  side_sign_ = -side_sign_;
  const TicketerState walking = state_;
  Invoke(kSideStepTimer, kSideStepSeconds, [this, goal, walking] {
    side_stepping_ = false;
    last_spot_ = transform().position();
    if (state_ == walking) HeadFor(goal);
  });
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
  } else if (state_ == TicketerState::kToPaperMachine && other.isTrigger) {
    if (paper_machine_ && other.gameObject().GetComponent<PaperMachine>() == paper_machine_.get())
      EnterPaperMachine();
  } else if (state_ == TicketerState::kToPlacer && other.isTrigger) {
    if (placer_ && other.gameObject().GetComponent<PaperPlacer>() == placer_.get()) {
      CancelInvoke(kReplanTimer);
      SetState(TicketerState::kDroppingPaper);
      StartRoutine(DropPaper(placer_));
    }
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

// Nothing printed, no paper in the printer and none in its rack: it prints no more by itself.
bool RunDry(const TicketGenerator& generator) {
  const PaperPlacer* placer = generator._paperPlacer.get();
  return placer && !HasTickets(generator) && generator.currentPaperCount <= 0 &&
         !placer->isRollAvailable();
}

// A station's own trigger zone (the plate where rolls change hands).
ws::Collider* OwnZone(ws::GameObject& station) {
  for (ws::Collider* c : station.GetComponents<ws::Collider>())
    if (c->isTrigger && c->enabled()) return c;
  return nullptr;
}

// The middle of a zone, on the floor: a walk that ends there stands inside it.
ws::Vec3 ZoneFloor(const ws::Collider& zone) {
  const ws::Aabb box = zone.bounds();
  ws::Vec3 middle = (box.min + box.max) * 0.5f;
  middle.y = box.min.y;
  return middle;
}

// The awake paper machine nearest to `from` that has a plate zone to stand in.
PaperMachine* NearestPaperMachine(ws::Scene& scene, const ws::Vec3& from) {
  PaperMachine* best = nullptr;
  float best_distance = 0.f;
  for (const ws::Ref<PaperMachine>& m : ws::Registry<PaperMachine>::InSceneOrder(scene)) {
    PaperMachine* machine = m.get();
    if (!machine || !machine->isActiveAndEnabled() || !OwnZone(machine->gameObject())) continue;
    const ws::Vec3 d = machine->transform().position() - from;
    const float distance = d.x * d.x + d.z * d.z;
    if (!best || distance < best_distance) {
      best = machine;
      best_distance = distance;
    }
  }
  return best;
}
}  // namespace

void AI_Ticketer::EnterGenerator(TicketGenerator& generator) {
  replanning_ = false;
  CancelInvoke(kReplanTimer);
  if (PlayerCollecting() || !HasTickets(generator)) {
    if (FetchPaperFor(generator)) return;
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
  if (!PlayerCollecting() && HasTickets(*generator)) {
    CollectTicket(*generator);
  } else if (!FetchPaperFor(*generator)) {
    if (!Tickets.empty() && RunDry(*generator)) {
      // Nothing more will print until someone brings paper: hand over what it has first.
      Trigger(anims::kWalk);
      WalkOn(true);
      return;
    }
    Invoke(kWaitTimer, kRetrySeconds, [this] { Wait(); });
  }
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

// ---- Paper runs ----

bool AI_Ticketer::FetchPaperFor(TicketGenerator& generator) {
  if (!Tickets.empty() || !RunDry(generator)) return false;  // never rolls and tickets at once
  // One runner fetches for a rack at a time; a second would carry rolls the rack has no room for.
  for (const ws::Ref<AI_Ticketer>& other : ws::Registry<AI_Ticketer>::All(scene()))
    if (other && other.get() != this && other->placer_ == generator._paperPlacer) return false;
  PaperMachine* machine = NearestPaperMachine(scene(), transform().position());
  if (!machine) return false;
  CancelInvoke(kWaitTimer);
  CancelInvoke(kReplanTimer);
  replanning_ = false;
  paper_machine_ = machine->ref<PaperMachine>();
  placer_ = generator._paperPlacer;
  SetState(TicketerState::kToPaperMachine);
  Trigger(anims::kWalk);
  HeadForPaperStop();
  return true;
}

// The plate of the machine or of the rack, whichever the run is walking to.
void AI_Ticketer::HeadForPaperStop() {
  ws::GameObject* stop = nullptr;
  if (state_ == TicketerState::kToPaperMachine && paper_machine_ && paper_machine_->isActiveAndEnabled())
    stop = &paper_machine_->gameObject();
  else if (state_ == TicketerState::kToPlacer && placer_ && placer_->isActiveAndEnabled())
    stop = &placer_->gameObject();
  else if (state_ != TicketerState::kToPaperMachine && state_ != TicketerState::kToPlacer)
    return;  // the run moved on meanwhile
  ws::Collider* zone = stop ? OwnZone(*stop) : nullptr;
  if (!zone) {  // its stop went away: back to the usual round
    ws::Log::Info(std::string("AI_Ticketer ") + name() + ": its paper stop is gone; back to its round");
    EndPaperRun();
    return;
  }
  HeadFor(ZoneFloor(*zone));
}

void AI_Ticketer::EnterPaperMachine() {
  CancelInvoke(kReplanTimer);
  SetState(TicketerState::kTakingPaper);
  Trigger(anims::kIdle);
  if (ws::NavAgent* a = agent.get()) a->isStopped = true;
  Invoke(kTakeTimer, kTakeRollSeconds, [this] { TakePaper(); });
}

// One roll a second, up to what it carries and what the rack has room for. An empty shelf or the
// player on the plate only makes it wait.
void AI_Ticketer::TakePaper() {
  PaperMachine* machine = paper_machine_.get();
  PaperPlacer* placer = placer_.get();
  if (!machine || !machine->isActiveAndEnabled() || !placer) {
    if (Rolls.empty() || !placer) EndPaperRun(); else ToPlacer();
    return;
  }
  const int room = std::max(0, placer->maxRollCount - placer->currenRollCount);
  const int wanted = std::min(paperCapacity, room);
  if (static_cast<int>(Rolls.size()) < wanted && !machine->isPlayerOn)
    if (ws::GameObject* roll = machine->TakeRoll()) CarryRoll(*roll);
  if (static_cast<int>(Rolls.size()) >= wanted) {
    if (Rolls.empty()) EndPaperRun(); else ToPlacer();  // the player filled the rack meanwhile
    return;
  }
  Invoke(kTakeTimer, kTakeRollSeconds, [this] { TakePaper(); });
}

void AI_Ticketer::CarryRoll(ws::GameObject& roll) {
  const float n = static_cast<float>(Rolls.size());
  roll.transform().SetParent(RollTrans ? &RollTrans->transform() : &transform(), true);
  ws::tw::Scale(&roll, ws::Vec3(kRollScale), kRollPlaceSeconds);
  ws::tw::LocalRotate(&roll, ws::Vec3(0.f), kRollPlaceSeconds);
  ws::tw::LocalJump(&roll, {0.f, n * kRollLayer, 0.f}, 1.f, 1, kRollPlaceSeconds);
  Rolls.push_back(roll.ref());
}

void AI_Ticketer::ToPlacer() {
  SetState(TicketerState::kToPlacer);
  Trigger(anims::kWalk);
  HeadForPaperStop();
}

ws::Routine AI_Ticketer::DropPaper(ws::Ref<PaperPlacer> placer) {
  // Top roll first, as the player drops them.
  const std::vector<ws::Ref<ws::GameObject>> rolls = Rolls;
  for (auto it = rolls.rbegin(); it != rolls.rend(); ++it) {
    PaperPlacer* rack = placer.get();
    ws::GameObject* roll = it->get();
    if (!roll) continue;
    if (rack)
      rack->DropRoll(*roll);
    else
      roll->scene().Destroy(roll);  // the rack went: nothing to put them in
    co_await ws::WaitForSeconds{PaperPlacer::kDropStep};
  }
  Rolls.clear();
  // The last roll lands before the round goes on, so the generator sees paper in its rack.
  co_await ws::WaitForSeconds{PaperPlacer::kDropJumpSeconds};
  ++paper_runs_;
  EndPaperRun();
}

void AI_Ticketer::EndPaperRun() {
  CancelInvoke(kTakeTimer);
  // Rolls still carried here had no rack to go to: they are let go rather than kept for ever.
  for (const ws::Ref<ws::GameObject>& roll : Rolls)
    if (ws::GameObject* r = roll.get()) r->scene().Destroy(r);
  Rolls.clear();
  paper_machine_.reset();
  placer_.reset();
  Trigger(anims::kWalk);
  WalkOn(false);
}
