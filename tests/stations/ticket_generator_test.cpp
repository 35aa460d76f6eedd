// The paper chain: the paper machine's shelf and hand-over, the placer's drop, and the ticket
// generator's ticks (fetch a roll, print five, a full stack still spends paper, hand-over to the
// player standing at it).
#include <gtest/gtest.h>

#include <set>

#include "stations/PaperMachine.h"
#include "stations/PaperPlacer.h"
#include "stations/StationRig.h"
#include "stations/TicketGenerator.h"

namespace {

using stationtest::CountingTemplate;
using stationtest::Rig;

ws::GameObject* Child(ws::Scene& s, const char* name, ws::GameObject* parent) {
  return s.CreateObject(name, &parent->transform());
}

// Shelf and holder places are shown by switching their renderer on and off while the object stays
// active, so they need one from the start.
ws::GameObject* MeshChild(ws::Scene& s, const std::string& name, ws::GameObject* parent) {
  ws::GameObject* o = s.CreateObject(name, &parent->transform());
  o->AddComponent<ws::MeshRenderer>();
  return o;
}

bool MeshShown(const ws::Ref<ws::GameObject>& o) {
  return o->GetComponent<ws::MeshRenderer>()->enabled();
}

// A generator and its paper placer wired to each other: the generator takes rolls from the placer
// and prints tickets from a template that counts what it builds.
struct Generator {
  TicketGenerator* gen;
  PaperPlacer* placer;
  std::shared_ptr<CountingTemplate> ticket = std::make_shared<CountingTemplate>("Ticket");

  Generator(Rig& rig, int rolls) {
    ws::Scene& s = rig.scene();
    ws::GameObject* g = s.CreateObject("Generator");
    g->transform().SetPosition({10.f, 0.f, 0.f});
    gen = g->AddComponent<TicketGenerator>();
    // The five variants share one template, so its built count covers every printed ticket
    // whichever variant is chosen.
    for (int i = 0; i < 5; ++i) gen->_tikicketsVerient.push_back(ticket);
    gen->machine = Child(s, "Body", g)->ref();
    gen->startPoint = Child(s, "Start", g)->ref();
    gen->parentObject = Child(s, "Stack", g)->ref();
    gen->plate = Child(s, "Plate", g)->ref();
    gen->_countText = Child(s, "Label", g)->AddComponent<ws::Text>()->ref<ws::Text>();

    // Four units from the generator, so the drop test can put the player on this zone alone.
    ws::GameObject* p = rig.Zone("Placer", {14.f, 1.f, 0.f});  // the player's drop zone
    placer = p->AddComponent<PaperPlacer>();
    placer->maxRollCount = 4;
    // As many places as maxRollCount, one for each roll the placer can keep.
    for (int i = 0; i < 4; ++i) placer->_holderRolls.push_back(MeshChild(s, "Place", p)->ref());
    placer->paperSign = Child(s, "Sign", p)->ref();
    placer->_fakeRoll = Child(s, "FakeRoll", p)->ref();
    placer->_ticketGenerator = gen->ref<TicketGenerator>();
    gen->_paperPlacer = placer->ref<PaperPlacer>();
    rig.world.Frames(1);
    // Set directly after the first frame, so the tests start with paper without having to act out
    // a drop.
    placer->currenRollCount = rolls;
  }
  // Counts tickets listed on the stack. Tickets in flight are not in it yet, while those handed
  // over stay in it for a moment.
  int stack() const { return static_cast<int>(gen->_tickets.size()); }
};

TEST(TicketGenerator, ARollPrintsFiveTicketsOverEighteenSecondsAtLevelZero) {
  Rig rig;
  Generator g(rig, 4);
  g.gen->SetMachins(TicketGUpgradeVO{}, false);
  EXPECT_EQ(g.gen->_countText->text, "0/5");
  // Speed is the time in seconds between two ticks at this level, so one roll lasts five ticks of
  // three seconds.
  EXPECT_FLOAT_EQ(g.gen->Speed, 3.f);

  rig.world.Step(1.05);  // first tick: fetches a roll, prints nothing
  EXPECT_EQ(g.gen->currentPaperCount, 5);
  // The roll leaves the placer when it is fetched, not when its last ticket is printed, so 4
  // becomes 3 here.
  EXPECT_EQ(g.placer->currenRollCount, 3);
  EXPECT_EQ(g.ticket->built, 0);
  rig.world.Step(3.0);   // 3 s later: the first ticket is on its way
  EXPECT_EQ(g.ticket->built, 1);
  EXPECT_EQ(g.stack(), 0) << "a printed ticket joins the stack when it lands";
  // Gives the ticket printed at 4 seconds time to fly to the stack and be counted on the label.
  rig.world.Step(0.8);
  EXPECT_EQ(g.stack(), 1);
  EXPECT_EQ(g.gen->_countText->text, "1/5");

  // The clock now reaches 16.85 seconds. The fetch was at 1, so the prints fall at 4, 7, 10, 13
  // and 16, and the last has had time to land.
  rig.world.Step(12.0);  // tickets at 3, 6, 9, 12 and 15 s after the fetch
  EXPECT_EQ(g.stack(), 5);
  EXPECT_EQ(g.gen->_countText->text, "5/5");
  EXPECT_EQ(g.gen->currentPaperCount, 0);
  EXPECT_EQ(g.placer->currenRollCount, 3) << "the next roll is fetched only at 18 s";
  // Tickets lie 0.006 apart from a base of 0.002, so the fifth rests at 0.026.
  for (int i = 0; i < 5; ++i)
    EXPECT_NEAR(g.gen->_tickets[static_cast<size_t>(i)]->transform().localPosition().y,
                0.006f * static_cast<float>(i) + 0.002f, 1e-5f);
  // Passes 19 seconds, the tick after the fifth print. A tick that finds no paper left fetches a
  // roll and prints nothing.
  rig.world.Step(2.2);
  EXPECT_EQ(g.placer->currenRollCount, 2);
  EXPECT_EQ(g.gen->currentPaperCount, 5);

  // The stack is full: the next five ticks spend the roll without printing.
  rig.world.Step(15.0);
  // Ticks at 22, 25, 28, 31 and 34 seconds used up the roll, yet the built count stays at five.
  EXPECT_EQ(g.gen->currentPaperCount, 0);
  EXPECT_EQ(g.ticket->built, 5);
  EXPECT_EQ(g.stack(), 5);
  // The tick at 37 seconds fetches again, so a full stack does not stop the paper from being used.
  rig.world.Step(3.0);
  EXPECT_EQ(g.placer->currenRollCount, 1);
}

TEST(TicketGenerator, NoRollNoTicketAndTheEmptyPlacerAsksForPaper) {
  Rig rig;
  Generator g(rig, 1);
  g.gen->SetMachins(TicketGUpgradeVO{}, false);
  rig.world.Step(1.05);
  // The first tick takes the single roll, and the sign comes on although its five tickets are
  // still to be printed.
  EXPECT_EQ(g.placer->currenRollCount, 0);
  EXPECT_TRUE(g.placer->paperSign->activeSelf());
  // Ten more ticks: five print the roll's tickets, and the others find no paper, print nothing and
  // leave the count at zero.
  rig.world.Step(30.0);
  EXPECT_EQ(g.ticket->built, 5);
  EXPECT_EQ(g.gen->currentPaperCount, 0);
}

TEST(TicketGenerator, ThePlayerStandingAtItTakesTheStackThenTheNewTicket) {
  Rig rig;
  Generator g(rig, 4);
  g.gen->SetMachins(TicketGUpgradeVO{}, false);
  // The tickets printed at 4 and 7 seconds have landed, and the next tick is due at 10.
  rig.world.Step(7.9);  // two tickets on the stack
  ASSERT_EQ(g.stack(), 2);

  // Room for exactly the two tickets on the stack, so the one printed in the same tick finds the
  // player full.
  rig.player->Capacity = 2;
  rig.player->IsTicketCollecting = true;
  // Together with the collecting flag this stands for the player's presence at the generator,
  // without any movement.
  g.gen->ScalePlate(true);
  rig.world.Step(2.2);  // the tick at 10 s
  EXPECT_EQ(rig.player->Tickets.size(), 2u) << "the stack goes first";
  EXPECT_EQ(g.ticket->built, 3);
  EXPECT_EQ(g.stack(), 2) << "handed tickets stay listed until the player's run strikes them";
  rig.world.Step(0.8);
  // The list holds the two handed tickets and the new one that has just landed.
  EXPECT_EQ(g.stack(), 3) << "no room left: the new ticket joins the stack instead of lying about";
  EXPECT_EQ(g.gen->g->transform().parent(), &g.gen->parentObject->transform());
  // Tickets on the player lie 1/12.5 = 0.08 apart and on the stack 0.006, so a new layout that
  // also moved the handed ones would show.
  for (int n = 0; n < 2; ++n)
    EXPECT_NEAR(rig.player->Tickets[static_cast<size_t>(n)]->transform().localPosition().y,
                static_cast<float>(n) / 12.5f, 1e-5f)
        << "a handed ticket keeps its place on the player when the stack is laid out again";

  // Room for three more, so capacity does not limit the next tick: two tickets go over and the
  // player ends with four.
  rig.player->Capacity = 5;
  rig.world.Step(2.2);  // the tick at 13 s: the unhanded ticket, then the new one
  EXPECT_EQ(rig.player->Tickets.size(), 4u);
  // The size alone would not reveal the same ticket handed twice, so the pointers are compared
  // through a set.
  std::set<ws::GameObject*> distinct;
  for (const auto& t : rig.player->Tickets) distinct.insert(t.get());
  EXPECT_EQ(distinct.size(), rig.player->Tickets.size()) << "a ticket is never handed twice";
}

TEST(PaperMachine, MakesARollEveryFourSecondsUpToItsShelf) {
  Rig rig;
  ws::GameObject* o = rig.scene().CreateObject("PaperMachine");
  auto* m = o->AddComponent<PaperMachine>();
  // Fewer than the three slots below, so it is this limit, not the number of slots, that ends
  // production and leaves the last slot hidden.
  m->maxCount = 2;
  for (int i = 0; i < 3; ++i) m->_Rolls.push_back(MeshChild(rig.scene(), "Slot", o)->ref());
  m->startPoint = Child(rig.scene(), "Start", o)->ref();
  m->fakeRoller = Child(rig.scene(), "Fake", o)->ref();
  rig.world.Frames(1);
  EXPECT_FALSE(MeshShown(m->_Rolls[0]));
  rig.world.Step(1.85);
  EXPECT_EQ(m->currentCount, 1);
  EXPECT_TRUE(MeshShown(m->_Rolls[0]));
  EXPECT_FALSE(m->fakeRoller->activeSelf());
  // Time for three more rolls at one every four seconds, of which one still fits on the shelf.
  rig.world.Step(12.0);
  EXPECT_EQ(m->currentCount, 2);
  EXPECT_FALSE(MeshShown(m->_Rolls[2]));
}

TEST(PaperMachine, HandsOneRollPerSecondWhileThePlayerHasRoom) {
  Rig rig;
  // Keeps the player off the zone until everything is set up, so the hand-over starts at a known
  // moment.
  rig.PlayerAway();
  ws::GameObject* o = rig.Zone("PaperMachine", {20.f, 1.f, 0.f});
  auto* m = o->AddComponent<PaperMachine>();
  m->maxCount = 3;
  // Starts with a full shelf, so the test does not have to wait for rolls to be made.
  m->currentCount = 3;
  for (int i = 0; i < 3; ++i) m->_Rolls.push_back(MeshChild(rig.scene(), "Slot", o)->ref());
  auto roll = std::make_shared<CountingTemplate>("Roll");
  m->rollTemplate = roll;
  // One less than the shelf holds, so the hand-over ends because the player is full and not
  // because the rolls run out.
  rig.player->PaperCapacity = 2;
  rig.world.Frames(1);

  rig.PlacePlayer({20.f, 1.f, 0.f});
  ASSERT_TRUE(rig.world.StepUntil([&] { return rig.player->Rolls.size() == 2; }, 2.5))
      << "the player should be on the machine's zone with room for two rolls";
  ASSERT_EQ(roll->built_at.size(), 2u);
  EXPECT_NEAR(roll->built_at[1] - roll->built_at[0], 1.0, 1e-6) << "fifty physics steps apart";
  // Long enough for two further hand-overs, had the player had room.
  rig.world.Step(2.5);
  EXPECT_EQ(rig.player->Rolls.size(), 2u) << "a full player gets nothing more";
  EXPECT_EQ(roll->built, 2);
  // Three minus two leaves one roll, shown in the lowest slot.
  EXPECT_EQ(m->currentCount, 1);
  EXPECT_TRUE(MeshShown(m->_Rolls[0]));
  EXPECT_FALSE(MeshShown(m->_Rolls[1])) << "the top rolls go first";
  EXPECT_FALSE(MeshShown(m->_Rolls[2]));
}

TEST(PaperPlacer, AllCarriedRollsDropAndOnlyThoseThatFitAreKept) {
  Rig rig;
  rig.PlayerAway();
  Generator g(rig, 0);
  // Two more than the placer can keep. The surplus must leave the player as well and not stay in
  // its hands.
  for (int i = 0; i < 6; ++i) {
    ws::GameObject* r = rig.scene().CreateObject("CarriedRoll", &rig.player->transform());
    rig.player->Rolls.push_back(r->ref());
  }
  rig.world.Frames(1);
  rig.PlacePlayer({14.f, 1.f, 0.f});
  rig.world.Step(0.7);
  EXPECT_EQ(g.placer->currenRollCount, 4);
  EXPECT_TRUE(rig.player->Rolls.empty());
  // Searching by name also finds the two surplus rolls if they were dropped but not destroyed.
  EXPECT_EQ(rig.scene().Find("CarriedRoll"), nullptr) << "every dropped roll is gone";
  for (const auto& place : g.placer->_holderRolls) EXPECT_TRUE(MeshShown(place));
  EXPECT_FALSE(g.placer->paperSign->activeSelf());
  EXPECT_FALSE(g.placer->isAdding);
}

}  // namespace
