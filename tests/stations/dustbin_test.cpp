// The pad reset (its pads back on sale, by F2 with the debug keys only) lives here too.
// The dustbin: after half a second in its zone and twenty frames of filling it throws every
// carried ticket (top first) and then every roll into the bin, each gone 0.3 s later; leaving
// early throws nothing; and it holds off while the player's tickets are still being handed to
// a desk or collected from the printer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "persistence/PrefKeys.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/services/Haptics.h"
#include "platform/storage/PreferenceStore.h"
#include "progression/PadReset.h"
#include "progression/UnlockCollecter.h"
#include "stations/Dustbin.h"
#include "stations/StationRig.h"

namespace {

using stationtest::Rig;

const ws::Vec3 kBinAt{10.f, 1.f, 0.f};
constexpr int kFillFrames = 20;

// Notes the order in which carried items are destroyed: each lands, and goes, in throw order.
std::vector<std::string> gone;
class GoneRecorder : public ws::Component {
 public:
  void OnDestroy() override { gone.push_back(gameObject().name); }
};

struct Bin {
  Dustbin* bin = nullptr;
  ws::GameObject* mouth = nullptr;
  std::vector<ws::Ref<ws::GameObject>> tickets, rolls;

  Bin(Rig& rig, int ticket_count, int roll_count) {
    ws::Scene& s = rig.scene();
    ws::GameObject* zone = rig.Zone("Dustbin", kBinAt);
    bin = zone->AddComponent<Dustbin>();
    mouth = s.CreateObject("Mouth", &zone->transform());
    bin->dustbin = mouth->ref();
    ws::GameObject* hands = s.CreateObject("Hands", &rig.player->transform());
    auto item = [&](const std::string& name) {
      ws::GameObject* o = s.CreateObject(name, &hands->transform());
      o->AddComponent<GoneRecorder>();
      return o->ref();
    };
    for (int i = 0; i < ticket_count; ++i) tickets.push_back(item("Ticket" + std::to_string(i)));
    for (int i = 0; i < roll_count; ++i) rolls.push_back(item("Roll" + std::to_string(i)));
    gone.clear();
    rig.player->Tickets = tickets;
    rig.player->Rolls = rolls;
    rig.PlayerAway();
    rig.world.Frames(2);
  }
  int alive() const {
    int n = 0;
    for (const auto* list : {&tickets, &rolls})
      for (const auto& item : *list) n += item ? 1 : 0;
    return n;
  }
};

// Walks the player in and steps to the first frame the player is seen inside.
void Enter(Rig& rig, Bin& b) {
  rig.PlacePlayer(kBinAt);
  rig.world.StepUntil([&] { return b.bin->isPickUp; }, 1.0);
}

TEST(Dustbin, ThrowsTicketsTopFirstThenRollsAfterHalfASecondAndTwentyFrames) {
  Rig rig;
  Bin b(rig, 6, 2);
  const int light_before = ws::Haptics::Count(ws::HapticImpact::kLight);
  Enter(rig, b);
  rig.world.StepUntil([&] { return b.bin->isUnload; }, 1.0);
  rig.world.Frames(kFillFrames - 1);
  EXPECT_EQ(rig.player->Tickets.size(), 6u) << "one frame short of a full bin";

  rig.world.Frames(1);
  EXPECT_TRUE(rig.player->Tickets.empty());
  EXPECT_TRUE(rig.player->Rolls.empty());
  EXPECT_FLOAT_EQ(b.bin->Fill, 0.f);

  EXPECT_EQ(b.alive(), 8) << "still flying";

  rig.world.Step(0.32);
  EXPECT_EQ(b.alive(), 0) << "each gone on landing, 0.3 s after leaving the hands";
  EXPECT_EQ(gone, (std::vector<std::string>{"Ticket5", "Ticket4", "Ticket3", "Ticket2", "Ticket1",
                                            "Ticket0", "Roll1", "Roll0"}));
  EXPECT_EQ(ws::Haptics::Count(ws::HapticImpact::kLight) - light_before, 8);
}

TEST(Dustbin, LeavingBeforeHalfASecondThrowsNothingAndTheFillIsKept) {
  Rig rig;
  Bin b(rig, 3, 1);
  Enter(rig, b);
  rig.world.Step(0.4);
  rig.PlayerAway();
  rig.world.Step(1.0);
  EXPECT_FALSE(b.bin->isPickUp);
  EXPECT_FALSE(b.bin->isUnload);
  EXPECT_EQ(rig.player->Tickets.size(), 3u);
  EXPECT_EQ(rig.player->Rolls.size(), 1u);

  // A visit long enough for ten frames of filling, then a second one empties ten frames sooner.
  Enter(rig, b);
  rig.world.StepUntil([&] { return b.bin->isUnload; }, 1.0);
  rig.world.Frames(10);
  rig.PlayerAway();
  rig.world.Step(0.2);
  EXPECT_NEAR(b.bin->Fill, 0.5f, 0.051f);
  EXPECT_EQ(rig.player->Tickets.size(), 3u);
  Enter(rig, b);
  rig.world.StepUntil([&] { return b.bin->isUnload; }, 1.0);
  rig.world.Frames(10);
  EXPECT_TRUE(rig.player->Tickets.empty());
}

TEST(Dustbin, EmptyHandsThrowNothingAndStayingEmptiesAgain) {
  Rig rig;
  Bin b(rig, 0, 0);
  Enter(rig, b);
  rig.world.Step(1.0);
  EXPECT_TRUE(rig.player->Tickets.empty());
  // A roll picked up while standing there goes in at the next emptying.
  rig.player->Rolls.push_back(rig.scene().CreateObject("LateRoll")->ref());
  rig.world.Frames(kFillFrames + 1);
  EXPECT_TRUE(rig.player->Rolls.empty());
}

TEST(Dustbin, WaitsWhileTheTicketsAreStillBeingHandedOverOrCollected) {
  struct Case {
    const char* what;
    bool arranging, handed, collecting;
  };
  for (const Case& c : {Case{"a desk hand-over", true, true, false},
                        Case{"the strike after a hand-over", false, true, false},
                        Case{"a collection run", false, false, true}}) {
    SCOPED_TRACE(c.what);
    Rig rig;
    Bin b(rig, 4, 1);
    rig.player->arrangingTicket = c.arranging;
    if (c.handed) rig.player->tTickets = {b.tickets[3], b.tickets[2]};
    rig.player->IsTicketCollecting = c.collecting;
    Enter(rig, b);
    rig.world.Step(2.0);
    EXPECT_EQ(rig.player->Tickets.size(), 4u) << "nothing thrown while busy";
    EXPECT_EQ(rig.player->Rolls.size(), 1u);
    EXPECT_EQ(b.alive(), 5);

    // The hand-over ends with its strike: the bin, full by now, empties the next frame.
    rig.player->arrangingTicket = false;
    if (c.handed) {
      rig.player->Tickets.resize(2);
      rig.player->tTickets.clear();
    }
    rig.player->IsTicketCollecting = false;
    rig.world.Frames(1);
    EXPECT_TRUE(rig.player->Tickets.empty());
    EXPECT_TRUE(rig.player->Rolls.empty());
  }
}

// Two bought pads and one still being paid for; F2 puts them all back at their full price.
TEST(PadReset, F2PutsItsPadsBackOnSaleOnlyWithDebugKeysOn) {
  for (bool debug : {false, true}) {
    SCOPED_TRACE(debug ? "debug keys on" : "debug keys off");
    wstest::World world;
    ws::PreferenceStore& prefs = world.prefs();
    auto* reset = world.scene().CreateObject("PadReset")->AddComponent<PadReset>();
    const std::vector<std::pair<std::string, int>> pads{{"PadA", 120}, {"PadB", 300}, {"PadC", 60}};
    for (const auto& [name, price] : pads) {
      ws::GameObject* o = world.scene().CreateObject(name);
      o->SetActive(false);  // later pads sleep until the star sequence wakes them
      auto* pad = o->AddComponent<UnlockCollecter>();
      pad->UnlockCount = price;
      reset->_coffeArea.push_back(pad->ref<UnlockCollecter>());
    }
    reset->_coffeArea.push_back({});  // a pad gone from the scene is passed over
    prefs.SetString(pref::PadUnlocked("PadA"), pref::PadUnlocked("PadA"));
    prefs.SetString(pref::PadUnlocked("PadB"), pref::PadUnlocked("PadB"));
    prefs.SetInt(pref::PadPrice("PadC"), 25);
    world.Frames(1);

    ws::Input::SetDebugKeys(debug);
    ws::Input::SetKey(ws::Key::kDebugB, true);
    world.Frames(1);
    ws::Input::SetKey(ws::Key::kDebugB, false);
    ws::Input::SetDebugKeys(false);

    EXPECT_EQ(prefs.HasKey(pref::PadUnlocked("PadA")), !debug);
    EXPECT_EQ(prefs.HasKey(pref::PadUnlocked("PadB")), !debug);
    EXPECT_EQ(prefs.GetInt(pref::PadPrice("PadC"), 0), debug ? 60 : 25);
    if (debug) {
      EXPECT_EQ(prefs.GetInt(pref::PadPrice("PadA"), 0), 120);
    }
  }
}

}  // namespace
