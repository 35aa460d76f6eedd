// The ticket runner on the real station: hired at Desk1, it sets off, walks its round between the
// generator and the desk and hands tickets over; a level change shows on it and its levels are
// clamped to its lists; a route mark that lies outside its station's zone is re-planned; a generator
// that runs dry sends it for paper.
#include <gtest/gtest.h>

#include <memory>

#include "bot/RunReport.h"
#include "passengers/TPoseAdder.h"
#include "platform/engine/Scene.h"
#include "platform/navigation/NavAgent.h"
#include "platform/services/Log.h"
#include "player/CameraHelpers.h"
#include "player/PlayerController.h"
#include "staff/AI_Ticketer.h"
#include "stations/PaperMachine.h"
#include "stations/PaperPlacer.h"
#include "stations/TicketGenerator.h"
#include "stations/TicketMachine.h"
#include "support/OpenStation.h"
#include "support/World.h"

namespace {

using S = TicketerState;

// A station opened for real, with the desk and the ticket generator that carry id 1. `runner`
// stays null until Hire is called, and Until and carried both read through it, so a test hires
// first and waits afterwards.
struct RunnerStation {
  wstest::World world{wstest::WorldOptions{.station = true}};
  TicketMachine* desk = nullptr;
  TicketGenerator* generator = nullptr;
  AI_Ticketer* runner = nullptr;
  // The same record goes to the desk at hire and at each level change. A test edits its levels and
  // passes it to InsilizeValues again; `capacity` and `Speed` pick entries in the runner's
  // `capacityValue` and `speedValue`.
  std::shared_ptr<TicketFillerVO> record = std::make_shared<TicketFillerVO>();

  RunnerStation() {
    world.Frames(1);
    wstest::OpenStation(world);
    for (TicketMachine* d : world.scene().FindObjectsOfType<TicketMachine>())
      if (d->id == 1) desk = d;
    for (TicketGenerator* g : world.scene().FindObjectsOfType<TicketGenerator>())
      if (g->id == 1) generator = g;
  }

  // Pays the runner hire as its pad would: the desk makes the runner where its figure stood.
  void Hire() {
    record->isBought = true;
    desk->InsilizeValues(record, nullptr, false);
    runner = desk->ticketer ? desk->ticketer->GetComponent<AI_Ticketer>() : nullptr;
  }
  // Returns what StepUntil reports, so a wait that runs out of time fails the caller's ASSERT_TRUE
  // instead of hanging.
  bool Until(S state, double seconds) {
    return world.StepUntil([&] { return runner->state() == state; }, seconds);
  }
  int carried() const { return static_cast<int>(runner->Tickets.size()); }
  // The lookup also finds an inactive object, so a result that is not null does not yet mean the
  // machine is running.
  PaperMachine* paper_machine() {
    ws::GameObject* o = world.scene().FindIncludingInactive("Station/Stations/PaperMachine");
    return o ? o->GetComponent<PaperMachine>() : nullptr;
  }
};

TEST(TicketRunner, WalksItsRoundFromTheDeskToTheGeneratorAndBack) {
  RunnerStation st;
  ASSERT_TRUE(st.desk && st.generator) << "Desk1 and the generator share id 1 in the hall";
  st.Hire();
  ASSERT_TRUE(st.runner) << "Desk1's template names the runner template";
  EXPECT_EQ(st.runner->hid(), 0) << "started with the desk's id - 1";
  EXPECT_EQ(st.runner->state(), S::kStarting);

  // Stops half a second short of the 4 s pause; the 1 s wait that follows then covers 3.5 s to 4.5
  // s, which pins the start from both sides.
  st.world.Step(AI_Ticketer::kStartSeconds - 0.5);
  EXPECT_EQ(st.runner->state(), S::kStarting) << "the runner pauses 4 s before its first walk";
  ASSERT_TRUE(st.Until(S::kToDesk, 1.0));
  EXPECT_EQ(st.runner->Capacity, st.runner->capacityValue[0]);

  // It comes to the desk empty, waits for a look, and goes for tickets.
  ASSERT_TRUE(st.Until(S::kWaitingAtDesk, 20.0)) << "the way to the first mark enters Desk1's drop zone";
  // Paper in the rack, so the generator has not run dry (a dry one sends the runner for paper).
  st.generator->_paperPlacer->currenRollCount = 4;
  ASSERT_TRUE(st.Until(S::kToGenerator, AI_Ticketer::kRetrySeconds + 0.5));

  // Printed tickets wait at the generator: the runner takes its capacity of them.
  ASSERT_TRUE(st.world.StepUntil([&] { return st.runner->state() == S::kToDesk; }, 60.0))
      << "the runner never collected at the generator";
  // Read at the turn towards the desk, before anything is handed over, so it is the whole load.
  // The load may be smaller than the capacity, as it depends on how much was printed.
  const int taken = st.carried();
  EXPECT_GT(taken, 0);
  EXPECT_LE(taken, st.runner->Capacity);
  for (const auto& t : st.runner->Tickets)
    EXPECT_EQ(t->transform().parent(), &st.runner->TicketTrans->transform()) << "carried on its stack";

  // Sampled while the runner is still walking. Only the runner is hired here, so no cashier sells
  // from the desk before the sum below is checked.
  const int stocked = st.desk->currentTicket;
  ASSERT_TRUE(st.Until(S::kToGenerator, 30.0)) << "the runner never handed its tickets over";
  st.world.Step(0.5);  // the last ticket lands
  EXPECT_EQ(st.desk->currentTicket, stocked + taken);
  EXPECT_EQ(st.runner->deliveries(), taken);
  EXPECT_EQ(st.carried(), 0);
}

TEST(TicketRunner, ADeskThatFillsMidwayLeavesTheRestCarriedForTheNextRound) {
  RunnerStation st;
  st.generator->_paperPlacer->currenRollCount = 4;
  ASSERT_TRUE(st.world.StepUntil([&] { return st.generator->_tickets.size() >= 5; }, 40.0));
  // The level has to be in the record before Hire, which passes it on to the desk; the runner then
  // starts with entry 1 of its capacities.
  st.record->capacity = 1;
  st.Hire();
  // The order of these two waits matters: the first walk, made empty, is also kToDesk. Waiting for
  // the generator leg first makes the next kToDesk the loaded one.
  ASSERT_TRUE(st.Until(S::kToGenerator, 30.0));
  ASSERT_TRUE(st.Until(S::kToDesk, 30.0));
  const int capacity = st.runner->capacityValue[1];
  ASSERT_EQ(st.carried(), capacity) << "a full generator fills the runner";

  constexpr int kRoomLeft = 2;
  // Set while the runner is on its way, with both counters kept equal. With a capacity of 6, say,
  // two tickets would go to the desk and four would stay on the stack.
  st.desk->currentTicket = st.desk->currentTicketTemp = st.desk->maxTicketCount - kRoomLeft;
  ASSERT_TRUE(st.Until(S::kToGenerator, 30.0));
  EXPECT_EQ(st.carried(), capacity - kRoomLeft) << "tickets the desk had no room for stay carried";
  EXPECT_EQ(st.runner->deliveries(), kRoomLeft);

  ASSERT_TRUE(st.Until(S::kToDesk, 40.0));
  EXPECT_GT(st.carried(), capacity - kRoomLeft) << "the runner tops up at the generator";
  EXPECT_LE(st.carried(), capacity);
}

TEST(TicketRunner, TheRunReportCountsEachTicketHandedOver) {
  RunnerStation st;
  RunReport report(1);
  // Wraps a condition so that the report observes the scene at each check StepUntil makes. `done`
  // is captured by copy because the parameter is gone once `watch` returns; the report and the
  // station outlive the wait.
  auto watch = [&](auto done) {
    return [&report, &st, done] {
      report.Observe(st.world.scene(), 0.0);
      return done();
    };
  };
  st.Hire();
  st.generator->_paperPlacer->currenRollCount = 4;
  ASSERT_TRUE(st.world.StepUntil(watch([&] { return st.runner->deliveries() >= 2; }), 90.0));
  // Not asserted: this only gives the runner time to finish handing over, while still observing,
  // before the totals are closed.
  st.world.StepUntil(watch([&] { return st.runner->state() == S::kToGenerator; }), 10.0);
  report.Finish(st.world.scene());
  EXPECT_EQ(report.totals().runner_deliveries, st.runner->deliveries());
  EXPECT_EQ(report.ToJson()["totals"]["runner_deliveries"], st.runner->deliveries());
}

TEST(TicketRunner, GivesWayWhileThePlayerTakesTickets) {
  RunnerStation st;
  st.Hire();
  ASSERT_TRUE(st.Until(S::kToGenerator, 30.0));
  PlayerController::Instance()->IsTicketCollecting = true;
  // Filled while the runner walks, so that printed tickets can be waiting and the player's flag is
  // what holds it back, not a dry generator.
  st.generator->_paperPlacer->currenRollCount = 4;
  ASSERT_TRUE(st.Until(S::kWaitingAtGenerator, 30.0));
  // Ten seconds spans several of the 2 s retries, so the runner has to give way repeatedly and not
  // just on arrival.
  st.world.Step(10.0);
  EXPECT_EQ(st.runner->state(), S::kWaitingAtGenerator);
  EXPECT_EQ(st.carried(), 0) << "nothing is taken while the player is collecting";
  PlayerController::Instance()->IsTicketCollecting = false;
  ASSERT_TRUE(st.Until(S::kToDesk, AI_Ticketer::kRetrySeconds + 0.5)) << "the 2 s retry takes over";
  EXPECT_GT(st.carried(), 0);
}

TEST(TicketRunner, ALevelChangeFramesTheRunnerAndLevelsAreClamped) {
  RunnerStation st;
  st.Hire();
  ASSERT_TRUE(st.Until(S::kToDesk, 6.0));
  const std::vector<int>& caps = st.runner->capacityValue;
  const std::vector<float>& speeds = st.runner->speedValue;
  // The cases below index up to entry 4, so the test stops here if either list has another length.
  ASSERT_EQ(caps.size(), 5u);
  ASSERT_EQ(speeds.size(), 5u);

  // Two different levels, so that reading one list with the other's level would show.
  st.record->capacity = 2;
  st.record->Speed = 3;
  st.desk->InsilizeValues(st.record, nullptr, true);
  EXPECT_EQ(st.runner->Capacity, caps[2]);
  EXPECT_FLOAT_EQ(st.runner->speed, speeds[3]);
  EXPECT_FLOAT_EQ(st.runner->agent->speed, speeds[3]) << "speed takes effect at once";
  GlobalAnimCam* cam = GlobalAnimCam::instnace.get();
  ws::GameObject* player_cam = PlayerController::Instance()->PlayerCamera.get();
  ASSERT_TRUE(cam && player_cam);
  EXPECT_TRUE(cam->Cam->activeSelf());
  EXPECT_FALSE(player_cam->activeSelf());
  st.world.Step(AI_Ticketer::kShowChangeSeconds + 0.1);
  EXPECT_FALSE(cam->Cam->activeSelf());
  EXPECT_TRUE(player_cam->activeSelf()) << "the player's camera comes back after 2 s";

  // Records past either end of the lists take the nearest entry.
  struct Case {
    int level;
    size_t entry;
  };
  // Levels 0 and 4 are the valid ends; -1 falls to entry 0, while 5 and 99 fall to entry 4.
  for (const Case c : {Case{-1, 0}, Case{0, 0}, Case{4, 4}, Case{5, 4}, Case{99, 4}}) {
    st.record->capacity = c.level;
    st.record->Speed = c.level;
    st.desk->InsilizeValues(st.record, nullptr, true);
    EXPECT_EQ(st.runner->Capacity, caps[c.entry]) << "capacity level " << c.level;
    EXPECT_FLOAT_EQ(st.runner->speed, speeds[c.entry]) << "speed level " << c.level;
  }
}

TEST(TicketRunner, AMarkOutsideItsDeskZoneIsReplanned) {
  RunnerStation st;
  ws::GameObject* mark = nullptr;
  for (TPoseAdder* m : st.world.scene().FindObjectsOfType<TPoseAdder>())
    if (m->IsGet) mark = &m->gameObject();
  ASSERT_TRUE(mark);
  // North of Desk1, clear of its drop zone: a walk there never enters it.
  mark->transform().SetPosition({8.5f, 0.f, 23.5f});
  // Capture begins before the hire so the re-planning message cannot be missed. The final state
  // alone would not prove a re-plan, since a walk that happened to cross the zone would end the
  // same way.
  ws::ScopedLogCapture log;
  st.Hire();
  ASSERT_TRUE(st.Until(S::kToDesk, 6.0));
  // Waits for any state other than kToDesk, which separates a runner that is stuck from one that
  // went somewhere unexpected; the state is checked afterwards.
  ASSERT_TRUE(st.world.StepUntil([&] { return st.runner->state() != S::kToDesk; }, 30.0))
      << "the runner stood at the mark for good";
  EXPECT_TRUE(log.Contains(ws::LogLevel::kInfo, "heading for its zone"));
  EXPECT_EQ(st.runner->state(), S::kWaitingAtDesk) << "it found Desk1 by its zone";
}

TEST(TicketRunner, ADryGeneratorSendsItForPaperFromTheMachineToTheRack) {
  RunnerStation st;
  PaperMachine* machine = st.paper_machine();
  ASSERT_TRUE(machine && machine->isActiveAndEnabled());
  PaperPlacer* placer = st.generator->_paperPlacer.get();
  ASSERT_TRUE(placer);
  ASSERT_FALSE(placer->isRollAvailable()) << "an opened station starts with an empty rack";
  st.Hire();

  ASSERT_TRUE(st.Until(S::kToPaperMachine, 30.0)) << "the dry generator never sent it for paper";
  EXPECT_EQ(st.carried(), 0);
  ASSERT_TRUE(st.Until(S::kTakingPaper, 30.0)) << "the walk to the machine never entered its plate";
  const int capacity = st.runner->paperCapacity;
  // The time allowed grows with the load, at 8 s a roll: a capacity of 3 would give 24 s.
  ASSERT_TRUE(st.Until(S::kToPlacer, capacity * 8.0)) << "it never finished taking rolls";
  ASSERT_EQ(static_cast<int>(st.runner->Rolls.size()), capacity);
  for (const auto& roll : st.runner->Rolls) {
    ASSERT_TRUE(roll);
    EXPECT_EQ(roll->transform().parent(), &st.runner->RollTrans->transform()) << "carried in view";
  }

  ASSERT_TRUE(st.Until(S::kDroppingPaper, 30.0)) << "the walk to the rack never entered its plate";
  ASSERT_TRUE(st.world.StepUntil([&] { return st.runner->paper_runs() == 1; }, 2.0));
  EXPECT_TRUE(st.runner->Rolls.empty());
  EXPECT_EQ(st.runner->state(), S::kToGenerator) << "back to its round";
  // The generator may already have fed one roll to its printer.
  EXPECT_EQ(placer->currenRollCount + (st.generator->currentPaperCount > 0 ? 1 : 0), capacity);

  // The paper prints, and the runner carries tickets to the desk again.
  ASSERT_TRUE(st.world.StepUntil([&] { return st.runner->deliveries() > 0; }, 90.0));
  EXPECT_EQ(st.runner->paper_runs(), 1) << "no second run while the rack has paper";
}

TEST(TicketRunner, GivesWayWhileThePlayerStandsOnThePaperPlate) {
  RunnerStation st;
  PaperMachine* machine = st.paper_machine();
  ASSERT_TRUE(machine);
  st.Hire();
  ASSERT_TRUE(st.Until(S::kTakingPaper, 60.0));
  PlayerController* player = PlayerController::Instance();
  // Standing exactly where the runner stands puts the player on the same plate.
  player->transform().SetPosition(st.runner->transform().position());
  // The plate notices the player only as the world steps. The count is taken after that, so a roll
  // picked up in between is not held against the runner.
  ASSERT_TRUE(st.world.StepUntil([&] { return machine->isPlayerOn; }, 1.0));
  const size_t before = st.runner->Rolls.size();
  st.world.Step(5.0);
  EXPECT_EQ(st.runner->Rolls.size(), before) << "the runner took rolls from under the player";
  EXPECT_EQ(st.runner->state(), S::kTakingPaper);
  // Shows that the machine still had rolls to give, so the runner's unchanged count comes from
  // giving way and not from an empty machine.
  EXPECT_FALSE(player->Rolls.empty()) << "the player takes rolls as ever";

  player->transform().SetPosition({24.f, 0.f, 5.f});
  ASSERT_TRUE(st.Until(S::kToPlacer, st.runner->paperCapacity * 8.0)) << "it never went on after the player left";
}

}  // namespace
