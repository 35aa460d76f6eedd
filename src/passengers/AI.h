#pragma once
// AI: one walking passenger. It keeps no state variable: where it is on its
// road is told by its destination (`end`), the lines and seat lists that hold
// it, and a few flags. Stations and managers move it on through the GO...
// operations; every frame it checks whether it has arrived and, while it
// waits somewhere without a place, runs its patience.
#include <string>

#include "core/TimingClass.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Registry.h"
#include "platform/graphics/MeshRenderer.h"

namespace ws {
class Animator;
class Collider;
class NavAgent;
}  // namespace ws
class CTableVO;
class EmojiController;
class GateCounter;
class PlatformSeatController;
class SecurityMachine;
class SeatVO;
class TrainManager;

class AI : public BaseTimingClass {
 public:
  // Listed in ws::Registry<AI> from its Awake to its OnDestroy.
  using RegistryKind = AI;
  // Patience: each frame adds kPatienceStep / PickTIme; a period ends at PickTIme.
  static constexpr float kPatienceStep = 0.02f;
  static constexpr float kLinePatience = 4.f;     // ticket line, or once the tutorial is done
  static constexpr float kWaitingPatience = 5.f;  // waiting areas during the tutorial
  static constexpr int kPeriodsBeforeGivingUp = 2;
  static constexpr float kArriveDistance = 0.15f;  // closer than this to `end`: arrived
  static constexpr float kEntryRetargetDelay = 1.f;  // "SetDesti" after the entry walk starts
  static constexpr float kBagRideSeconds = 0.8f;     // the bag's run through the scanner
  static constexpr float kTicketScale = 0.8f;        // a ticket held in the hand
  static constexpr int kBagDrawEnd = 4;              // bag draw 0..3: 1 hand bag, 2 backpack

  // Zones the passenger gives up from.
  static constexpr int kZoneTicketLine = 1;
  static constexpr int kZoneSecurity = 2;  // security waiting area, security or coffee line
  static constexpr int kZoneSeats = 3;     // platform seat or seat area

  // Bag kinds (bgType).
  static constexpr int kNoBag = 0;
  static constexpr int kHandBag = 1;
  static constexpr int kBackpack = 2;

  // Template references.
  ws::Ref<ws::NavAgent> agent;
  ws::Ref<ws::Animator> anim;
  ws::Ref<EmojiController> emojiController;
  ws::Ref<ws::GameObject> ticketTrans;  // hand anchor for the bought ticket
  ws::Ref<ws::GameObject> beg;          // hand bag model
  ws::Ref<ws::GameObject> begPack;      // backpack model

  // Road state.
  ws::Ref<ws::GameObject> end;
  bool isReched = false;
  bool isSeat = false;
  bool isChir = false;
  ws::Ref<SeatVO> seatVO;
  bool isWaiting = false;
  float CountVal = 0.f;
  float PickTIme = 0.f;
  int rectionTimes = 0;
  int currentZOne = 0;
  bool ticketPositionSetde = false;
  bool isTicketCOllected = false;
  bool isChekInPass = false;
  bool isCoffe = false;
  int bgType = kNoBag;
  ws::Vec3 BStartPose{0.f};
  ws::Ref<ws::GameObject> Bparent;
  ws::Vec3 randomPose{0.f};
  ws::Ref<TrainManager> _TrainManager;
  ws::Ref<CTableVO> _CtableVO;
  ws::Ref<PlatformSeatController> _TempPlatformSeat;  // never assigned; see GOTODethZone

  // Follow and diagnostic modes (template).
  bool isFollow = false;
  ws::Ref<ws::GameObject> Destination;
  bool isTest = false;

  // Moves other parts of the station ask for.
  void GotoEntryPoint(ws::Transform* entry);
  void SetPositionsForTicket();
  void SetSequrityPos(ws::Transform* stand);
  void GOTOSecurity(ws::Ref<ws::GameObject> ticket, bool isWai);
  // A desk sold this passenger a ticket: it goes for a coffee first now and then (seat area),
  // else to the security waiting area.
  void AfterTicket(ws::Ref<ws::GameObject> ticket);
  // Into the security waiting area, counted there once, without touching the ticket lines'
  // count (a passenger the desk has already let go: back from the seat area or a gate).
  void JoinSecurityWaiting();
  // Lets go of a held chair or seat (no passenger, not occupied, not set), if it holds one.
  void FreeHeldSeat();
  void GOTOSecurityLine(SecurityMachine* m);
  void ResetChekInPos(PlatformSeatController* psc, SeatVO* seat, ws::Transform* bagStart,
                      ws::Transform* bagEnd);
  void GOTOPlatform(PlatformSeatController* psc, SeatVO* seat);
  void GOOutOffGate(TrainManager* train);
  void GOTOSatArea();
  void GOTOCoffeLine();
  void GOTOTable(CTableVO* table);
  void SeatOnTable();
  void GOTOGateLine(GateCounter* gate);
  void GOTODethZone();
  // Time spent waiting on the coffee branch: the seat area, the coffee line, a gate line. The
  // moves into them start the clock (on), the moves out of them stop it (off). BranchWait() is
  // the seconds of game time since it started, or a negative number while it is stopped.
  void MarkBranchWait(bool on);
  float BranchWait() const;
  void SetWaiting(bool isWal, int zone);
  // A random point of the box [min, max] at the passenger's height becomes `end`.
  void GetRandomPose(const ws::Vec3& min, const ws::Vec3& max);
  void CompleteBegTransition();

  void Awake() override;
  void OnDestroy() override;
  void OnUpdate() override;
  void OnTriggerEnter(ws::Collider& other) override;

 private:
  void PatienceStep();
  void CheckArrival();
  // `end` becomes `target`; a marker made by GetRandomPose that is left behind goes.
  void SetEnd(ws::GameObject* target);
  void DiscardMarker();
  // Agent on, heading for `end`, not arrived.
  void Move();
  void Trigger(const std::string& name);
  void Happy();
  // Walks to a random spot on one of `floor`'s pieces (or stays put without any) and waits
  // there with the patience timer of `zone` running.
  void WaitSomewhereOn(const std::vector<ws::Ref<ws::MeshRenderer>>& floor, int zone);
  void Angry();
  bool HoldsSeat() const;  // the chair in seatVO still has this passenger on it
  void HoldTicket(const ws::Ref<ws::GameObject>& ticket);  // in the hand, as bought
  void LeaveTicketLines();  // the ticket lines' count (TicketManager) has one passenger less
  void ReportBoarded();    // tells the train this passenger is on board
  ws::GameObject* ShownBag() const;

  ws::Ref<ws::GameObject> marker_;  // the empty object GetRandomPose made, if any
  float branchSince_ = -1.f;        // game time the branch wait started, or negative
};
