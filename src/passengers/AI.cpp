// The passenger's own life: its bag at creation, the per-frame arrival test and
// patience, the zones it reacts to, and the small helpers every move shares.
#include "passengers/AI.h"

#include <string>

#include "core/Tags.h"
#include "passengers/EmojiController.h"
#include "passengers/SeatVO.h"
#include "persistence/PrefKeys.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/graphics/Animator.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "platform/services/Services.h"
#include "platform/storage/PreferenceStore.h"

namespace {
constexpr const char* kEntryZoneTag = tags::kEntryPoint;
constexpr const char* kTrainDoorTag = tags::kTrainDoor;
constexpr const char* kRemoveTags[] = {tags::kTrainExit, tags::kExit};
constexpr const char* kMarkerName = "WaitingSpot";
}  // namespace

// Draws 0 to 3 are equally likely, so about half the passengers carry nothing. The shown bag's
// local position and parent are noted here, while it still hangs where the template put it.
void AI::Awake() {
  ws::Registry<AI>::Join(*this);
  // One draw decides the luggage: 1 a hand bag, 2 a backpack, 0 or 3 nothing.
  int draw = ws::Random::Range(0, kBagDrawEnd);
  bgType = (draw == kHandBag || draw == kBackpack) ? draw : kNoBag;
  if (beg) beg->SetActive(bgType == kHandBag);
  if (begPack) begPack->SetActive(bgType == kBackpack);
  if (ws::GameObject* bag = ShownBag()) {
    BStartPose = bag->transform().localPosition();
    ws::Transform* parent = bag->transform().parent();
    Bparent = parent ? parent->gameObject().ref() : ws::Ref<ws::GameObject>();
  }
}

// The marker is a separate scene object, so it has to be removed here or it would outlive its
// passenger.
void AI::OnDestroy() {
  ws::Registry<AI>::Leave(*this);
  DiscardMarker();
  BaseTimingClass::OnDestroy();
}

void AI::OnUpdate() {
  // Following replaces the arrival test, but patience below runs in both modes.
  if (isFollow) {
    if (ws::NavAgent* a = agent.get(); a && Destination)
      a->SetDestination(Destination->transform().position());
  } else {
    if (isTest && end) {
      ws::Log::Info("Positions " +
                    std::to_string(ws::Distance(transform().position(), end->transform().position())));
      if (ws::NavAgent* a = agent.get()) a->SetDestination(end->transform().position());
    }
    CheckArrival();
  }
  if (isWaiting) PatienceStep();
}

// isReched makes the arrival pose fire once per walk; Move clears it for the next one. Height
// counts in the distance too, and exactly kArriveDistance is not yet an arrival.
void AI::CheckArrival() {
  if (!end || isReched) return;
  if (ws::Distance(transform().position(), end->transform().position()) >= kArriveDistance) return;
  isReched = true;
  if (isSeat) {
    if (seatVO) transform().SetRotation(seatVO->transform().rotation());
    Trigger(anims::kSit);
  } else {
    Trigger(anims::kIdle);
    transform().SetRotation(ws::QuatIdentity());
  }
  // The agent stays off while the passenger stands or sits, so it no longer steers; Move turns it
  // on again.
  if (ws::NavAgent* a = agent.get()) a->SetEnabled(false);
}

void AI::PatienceStep() {
  // Counted in frames, not seconds: a period of p lasts about p * p / 0.02 frames.
  CountVal += kPatienceStep / PickTIme;
  if (CountVal < PickTIme) return;
  CountVal = 0.f;
  Angry();
  ++rectionTimes;
  // The angry emoji shows at the end of each period, and the second one sends the passenger away.
  // Waiting is switched off before the move, so the old wait does not run on.
  if (rectionTimes >= kPeriodsBeforeGivingUp) {
    isWaiting = false;
    GOTODethZone();
    rectionTimes = 0;
  }
}

// Each call starts patience afresh, dropping periods already used up, even when it switches
// waiting off. Zone 2 during the tutorial gets 5; zone 1, or any zone after it, gets 4.
void AI::SetWaiting(bool isWal, int zone) {
  isWaiting = isWal;
  bool tutorial_done = pref::TutorialComplete();
  PickTIme = (zone == kZoneTicketLine || tutorial_done) ? kLinePatience : kWaitingPatience;
  CountVal = 0.f;
  currentZOne = zone;
  rectionTimes = 0;
}

void AI::OnTriggerEnter(ws::Collider& other) {
  if (gameObject().destroyed()) return;  // already leaving: count and remove once
  if (other.CompareTag(kEntryZoneTag)) {
    if (ticketPositionSetde) return;  // the entry point is handled once
    ticketPositionSetde = true;
    SetPositionsForTicket();
    return;
  }
  if (other.CompareTag(kTrainDoorTag)) {
    // Boarding is reported before the passenger is destroyed. The exit tags below remove it
    // without that report.
    ReportBoarded();
    scene().Destroy(&gameObject());
    return;
  }
  for (const char* tag : kRemoveTags) {
    if (other.CompareTag(tag)) {
      scene().Destroy(&gameObject());
      return;
    }
  }
}

// Destinations are objects, not points, so the random spot gets an empty object to stand for it.
// The previous marker goes first, which leaves a passenger with one at most.
void AI::GetRandomPose(const ws::Vec3& min, const ws::Vec3& max) {
  randomPose = ws::Vec3(ws::Random::Range(min.x, max.x), transform().position().y,
                        ws::Random::Range(min.z, max.z));
  DiscardMarker();
  ws::GameObject* marker = scene().CreateObject(kMarkerName);
  marker->transform().SetPosition(randomPose);
  marker_ = marker->ref();
  end = marker_;
}

void AI::SetEnd(ws::GameObject* target) {
  // Heading again for the current marker must not destroy it, hence the comparison. A null target
  // clears `end`, and CheckArrival then does nothing.
  if (marker_ && marker_.get() != target) DiscardMarker();
  end = target ? target->ref() : ws::Ref<ws::GameObject>();
}

void AI::DiscardMarker() {
  // The spot in a waiting area means nothing once the passenger heads elsewhere.
  if (ws::GameObject* m = marker_.get()) m->scene().Destroy(m);
  marker_.reset();
}

// Set `end` before calling this. The agent is enabled before it gets its destination because
// CheckArrival switched it off at the last stop.
void AI::Move() {
  if (ws::NavAgent* a = agent.get()) {
    a->SetEnabled(true);
    if (end) a->SetDestination(end->transform().position());
  }
  isReched = false;
}

void AI::Trigger(const std::string& name) {
  if (ws::Animator* a = anim.get()) a->SetTrigger(name);
}

void AI::Happy() {
  if (EmojiController* e = emojiController.get()) e->HappyParticle();
}

void AI::Angry() {
  if (EmojiController* e = emojiController.get()) e->AngryParticle();
}

// The link is checked from both sides: seatVO may still name a chair that has since gone to
// another passenger, and freeing it then would unseat that one.
bool AI::HoldsSeat() const {
  // A freed chair keeps no passenger, so a reference to it is not a hold.
  SeatVO* seat = seatVO.get();
  return seat && seat->ConnectedAI.get() == this;
}

void AI::MarkBranchWait(bool on) { branchSince_ = on ? static_cast<float>(ws::Time::time()) : -1.f; }

// Any negative start means the clock is stopped, since game time itself starts at zero.
float AI::BranchWait() const {
  return branchSince_ < 0.f ? -1.f : static_cast<float>(ws::Time::time()) - branchSince_;
}

// seatVO is left as it is; HoldsSeat tells a stale reference from a real hold, so a repeated call
// does not free someone else's chair.
void AI::FreeHeldSeat() {
  if (HoldsSeat()) seatVO->Free();
}

// Null when no bag was drawn or the model is not set, so callers have to test the result.
ws::GameObject* AI::ShownBag() const {
  if (bgType == kHandBag) return beg.get();
  if (bgType == kBackpack) return begPack.get();
  return nullptr;
}
