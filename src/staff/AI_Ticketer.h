#pragma once
// AI_Ticketer: the ticket runner a desk hires. It walks for ever between the ticket generator and
// the desk of one id: it takes up to its capacity of printed tickets at the generator, hands them
// to the desk one by one, and walks back. It gives way to the player: while the player is taking
// tickets from a generator, the runner takes none. Its route points are the ticket manager's
// marker lists; it knows its stations by the zones it walks into.
// When its generator has run dry (nothing printed, no paper in use, an empty roll rack) and it
// carries no tickets, it fetches paper: rolls from the nearest paper machine into the generator's
// rack, then back to its round.
#include <memory>
#include <vector>

#include "persistence/GameData.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Routine.h"
#include "stations/StationSeams.h"

namespace ws {
class Animator;
class NavAgent;
class ParticleSystem;
}  // namespace ws
class PaperMachine;
class PaperPlacer;
class TicketGenerator;
class TicketMachine;

// Where the runner is on its round. Collecting takes no time, so it has no state of its own.
enum class TicketerState {
  kStarting,            // hired; sets off after a short pause
  kToDesk,              // carrying what it collected to the desk
  kWaitingAtDesk,       // the desk is full (or the runner came empty); retries every 2 s
  kDelivering,          // handing tickets over one by one
  kToGenerator,         // on the way back for more
  kWaitingAtGenerator,  // nothing printed yet, or the player is collecting; retries every 2 s
  kToPaperMachine,      // the generator ran dry: off to fetch rolls
  kTakingPaper,         // on the machine's plate, a roll a second (waits for the shelf or the player)
  kToPlacer,            // carrying rolls to the generator's rack
  kDroppingPaper,       // rolls flying into the rack
};

class AI_Ticketer : public ws::Listed<AI_Ticketer, TicketRunnerSeam> {
 public:
  static constexpr float kStartSeconds = 4.f;      // real time before the first walk
  static constexpr float kRetrySeconds = 2.f;      // between looks while waiting
  static constexpr float kHandOverSeconds = 0.05f; // between tickets handed to the desk
  static constexpr float kPickJumpHeight = 0.08f;
  static constexpr float kPickJumpSeconds = 0.3f;
  static constexpr float kCarryLayer = 0.01f;      // height of one carried ticket
  static constexpr float kShowChangeSeconds = 2.f; // the close-up on a level change
  static constexpr float kArrivedWithin = 0.5f;    // metres: at its point, the walk is over
  static constexpr float kTakeRollSeconds = 1.f;   // one roll off the shelf this often, as the player
  static constexpr float kRollScale = 0.6f;        // a carried roll's size, as on the player
  static constexpr float kRollLayer = 0.24f;       // height of one carried roll
  static constexpr float kRollPlaceSeconds = 0.3f; // a roll's flight onto the carried stack
  static constexpr float kStuckSeconds = 2.5f;     // walking without getting anywhere this long...
  static constexpr float kStuckWithin = 0.2f;      // ...(metres moved) means someone is in the way
  static constexpr float kSideStep = 1.2f;         // metres to the side to let the other one by
  static constexpr float kSideStepSeconds = 1.f;   // before heading on for the walk's own point

  int currentID = 0;
  ws::Ref<ws::NavAgent> agent;
  std::vector<ws::Ref<ws::GameObject>> Tickets;  // carried, bottom first
  ws::Ref<ws::GameObject> TicketTrans;
  ws::Ref<ws::GameObject> end;
  ws::Ref<ws::Animator> _anim;
  std::vector<int> capacityValue;
  std::vector<float> speedValue;
  int Capacity = 0;
  float speed = 0.f;
  ws::Ref<ws::ParticleSystem> UpdateParticle;
  ws::Ref<TicketGenerator> _TicketGeneratorTMp;
  ws::Ref<TicketMachine> _TicketMachineTMp;
  std::vector<ws::Ref<ws::GameObject>> tTickets;
  std::vector<ws::Ref<ws::GameObject>> Rolls;  // paper carried to the rack, bottom first
  ws::Ref<ws::GameObject> RollTrans;
  int paperCapacity = 3;  // rolls fetched on one paper run

  void StartHelp(int hid, const std::shared_ptr<TicketFillerVO>& record) override;
  void UpdateValues(const std::shared_ptr<TicketFillerVO>& record) override;
  void Wait();
  void Wait2();
  void CollectTicket(TicketGenerator& TG);
  ws::Routine ArrangeTicket(ws::Ref<TicketMachine> _TM);

  void OnTriggerEnter(ws::Collider& other) override;
  void OnTriggerStay(ws::Collider& other) override;
  void Update() override;

  TicketerState state() const { return state_; }
  int hid() const { return hid_; }
  // Tickets handed to desks since it was hired.
  int deliveries() const { return deliveries_; }
  // Paper runs finished (rolls dropped into a rack) since it was hired.
  int paper_runs() const { return paper_runs_; }

 private:
  void SetState(TicketerState next);
  void TakeLevels(const TicketFillerVO& record);
  // Sets off for a random point of the desk-bound or generator-bound list.
  void WalkOn(bool to_desk);
  void HeadFor(const ws::Vec3& target);
  void EnterGenerator(TicketGenerator& generator);
  void EnterDesk(TicketMachine& desk);
  void Replan();
  void EndShowChange();
  bool PlayerCollecting() const;
  void Trigger(const char* name);
  // Two walkers head-on in a narrow way can hold each other up for good: a runner that has not
  // moved for a while steps aside (right first, then left) and walks on.
  void WatchForStuck();
  // ---- Paper runs ----
  // Sets off for paper when `generator` has run dry and nothing is carried; false when it stays.
  bool FetchPaperFor(TicketGenerator& generator);
  void HeadForPaperStop();
  void EnterPaperMachine();
  void TakePaper();
  void CarryRoll(ws::GameObject& roll);
  void ToPlacer();
  ws::Routine DropPaper(ws::Ref<PaperPlacer> placer);
  void EndPaperRun();

  TicketerState state_ = TicketerState::kStarting;
  int hid_ = -1;
  int deliveries_ = 0;
  int paper_runs_ = 0;
  ws::Ref<PaperMachine> paper_machine_;  // the machine of the current paper run
  ws::Ref<PaperPlacer> placer_;          // the rack it feeds
  bool replanning_ = false;  // a marker was reached without its station; heading for the zone
  bool side_stepping_ = false;
  float side_sign_ = 1.f;      // right of the way ahead first; flips after each side step
  float still_seconds_ = 0.f;  // walking, but not further than kStuckWithin from last_spot_
  ws::Vec3 last_spot_{0.f};
};
