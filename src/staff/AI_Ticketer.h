#pragma once
// AI_Ticketer: the ticket runner a desk hires. It walks for ever between the ticket generator and
// the desk of one id: it takes up to its capacity of printed tickets at the generator, hands them
// to the desk one by one, and walks back. It gives way to the player: while the player is taking
// tickets from a generator, the runner takes none. Its route points are the ticket manager's
// marker lists; it knows its stations by the zones it walks into.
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

  TicketerState state_ = TicketerState::kStarting;
  int hid_ = -1;
  int deliveries_ = 0;
  bool replanning_ = false;  // a marker was reached without its station; heading for the zone
};
