// Money piles: the label and keys of a new pile, the six free slots, collection into the
// player, the restore from the store, collecting while standing on a pile, and the re-seat of
// notes that were in the air when the pile was emptied.
#include <gtest/gtest.h>

#include "core/Tags.h"
#include "money/MoneyAnimation.h"
#include "money/MoneyManager.h"
#include "money/TMonyANim.h"
#include "persistence/PrefKeys.h"
#include "platform/storage/PreferenceStore.h"
#include "stations/StationRig.h"

namespace {

using stationtest::Rig;

constexpr double kLanding = 1.05;  // a note's jump onto its slot, and a little
constexpr double kFlight = 1.3;    // a collected note's burst and homing, at most

// How many notes lie in the pile's slots (parented under a slot).
int NotesInSlots(const MoneyManager& pile) {
  int n = 0;
  for (const auto& slot : pile.moneyPos) n += slot ? slot->transform().childCount() : 0;
  return n;
}

TEST(MoneyPile, ANewPileShowsZeroAndWritesBothKeys) {
  Rig rig;
  MoneyManager* pile = rig.Pile(3, 30);
  EXPECT_FALSE(rig.world.prefs().HasKey(pref::PileValue(3)));
  rig.world.Frames(1);
  EXPECT_EQ(pile->mText->text, "0");
  ASSERT_TRUE(rig.world.prefs().HasKey(pref::PileValue(3)));
  ASSERT_TRUE(rig.world.prefs().HasKey(pref::PileNotes(3)));
  EXPECT_EQ(rig.world.prefs().GetInt(pref::PileValue(3), -1), 0);
  EXPECT_EQ(rig.world.prefs().GetInt(pref::PileNotes(3), -1), 0);
  EXPECT_EQ(pile->moneyPos.size(), 30u) << "slots come from the slot parent's children";
}

TEST(MoneyPile, SixSlotsStayFreeAndCollectingPaysTheWholeLabel) {
  Rig rig;
  MoneyManager* pile = rig.Pile(1, 30);
  rig.world.Frames(1);
  pile->AddMoney({30.f, 0.f, 5.f}, false, false, 25);
  EXPECT_EQ(pile->MonyCount, 24);
  EXPECT_EQ(pile->moneyCount2, 25);
  EXPECT_EQ(pile->mText->text, "25") << "the 25th unit raises the label only";
  EXPECT_EQ(rig.world.prefs().GetInt(pref::PileValue(1)), 25);
  EXPECT_EQ(rig.world.prefs().GetInt(pref::PileNotes(1)), 24);
  rig.world.Step(kLanding);
  EXPECT_EQ(pile->moTemp.size(), 24u);
  EXPECT_EQ(NotesInSlots(*pile), 24);

  const int before = rig.player->coin();
  pile->AnimateMoney();
  EXPECT_EQ(pile->mText->text, "0");
  EXPECT_EQ(rig.world.prefs().GetInt(pref::PileValue(1), -1), 0);
  EXPECT_EQ(rig.world.prefs().GetInt(pref::PileNotes(1), -1), 0);
  rig.world.Step(kFlight);
  EXPECT_EQ(rig.player->coin(), before + 25) << "the value above the notes is paid too";
  EXPECT_EQ(rig.scene().Find("Note"), nullptr) << "every note is gone once it has paid";
  EXPECT_EQ(pile->moneyCount2, 0) << "nothing was in the air, so the re-seat adds nothing";
}

TEST(MoneyPile, ARestartShowsTheStoredNotesAtOnce) {
  Rig rig;
  rig.world.prefs().SetInt(pref::PileValue(7), 8);
  rig.world.prefs().SetInt(pref::PileNotes(7), 8);
  MoneyManager* pile = rig.Pile(7, 30);
  rig.world.Frames(1);
  EXPECT_EQ(pile->mText->text, "8");
  ASSERT_EQ(pile->moTemp.size(), 8u);
  for (int k = 0; k < 8; ++k) {
    ws::GameObject* note = pile->moTemp[static_cast<size_t>(k)].get();
    ASSERT_TRUE(note);
    EXPECT_EQ(note->transform().parent(), &pile->moneyPos[static_cast<size_t>(k)]->transform());
    EXPECT_NEAR(glm::length(note->transform().localPosition()), 0.f, 1e-6f) << "no jump on restore";
  }
}

// The re-seat may fill every slot, so a restart keeps up to the slot count; more is damage.
TEST(MoneyPile, ARestoreKeepsUpToTheSlotCount) {
  struct Case {
    int stored, slots, kept;
  };
  const Case cases[] = {{14, 14, 14}, {24, 30, 24}, {-3, 10, 0}};
  for (const Case& c : cases) {
    Rig rig;
    rig.world.prefs().SetInt("Money8", 50);
    rig.world.prefs().SetInt("Money28", c.stored);
    MoneyManager* pile = rig.Pile(8, c.slots);
    rig.world.Frames(1);
    EXPECT_EQ(pile->MonyCount, c.kept) << c.stored << " stored on " << c.slots << " slots";
    EXPECT_EQ(static_cast<int>(pile->moTemp.size()), c.kept);
    EXPECT_EQ(NotesInSlots(*pile), c.kept);
    EXPECT_EQ(pile->mText->text, "50");
  }
}

TEST(MoneyPile, AStoredCountTooBigForThePileIsCutToWhatItHolds) {
  Rig rig;
  rig.world.prefs().SetInt(pref::PileValue(8), 50);
  rig.world.prefs().SetInt(pref::PileNotes(8), 40);  // a damaged store: more notes than slots
  MoneyManager* pile = rig.Pile(8, 10);
  rig.world.Frames(1);
  EXPECT_EQ(pile->MonyCount, 10);
  EXPECT_EQ(pile->moTemp.size(), 10u);
  EXPECT_EQ(pile->mText->text, "50");
}

TEST(MoneyPile, StandingOnThePileCollectsEveryHalfSecond) {
  Rig rig;
  rig.PlayerAway();
  MoneyManager* pile = rig.Pile(2, 30, {30.f, 1.f, 0.f}, tags::kMoneyPile);
  rig.world.Frames(1);
  rig.PlacePlayer({30.f, 1.f, 0.f});
  rig.world.Frames(2);
  ASSERT_TRUE(rig.player->isPlayerOnMoney) << "the player's collider should be in the pile zone";

  const int before = rig.player->coin();
  pile->AddMoney({30.f, 1.f, 4.f}, false, false, 3);
  rig.world.Step(kLanding);
  EXPECT_EQ(pile->moTemp.size(), 3u) << "landed, waiting for the next half-second collection";
  ASSERT_TRUE(rig.world.StepUntil([&] { return pile->moTemp.empty(); }, 0.55))
      << "the pile should collect again within half a second while the player stays";
  EXPECT_EQ(pile->moneyCount2, 0);
  rig.world.Step(kFlight);
  EXPECT_EQ(rig.player->coin(), before + 3);

  rig.PlayerAway();
  rig.world.Frames(2);
  pile->AddMoney({30.f, 1.f, 4.f}, false, false, 2);
  rig.world.Step(kLanding + 1.0);
  EXPECT_EQ(pile->moTemp.size(), 2u) << "nobody on the pile: the notes stay";
  EXPECT_EQ(rig.player->coin(), before + 3);
}

TEST(MoneyPile, NotesInTheAirAtACollectionComeBackAsValue) {
  Rig rig;
  MoneyManager* pile = rig.Pile(4, 30);
  rig.world.Frames(1);
  pile->AddMoney({30.f, 0.f, 5.f}, false, false, 3);
  rig.world.Step(0.5);
  pile->AnimateMoney();  // the notes are still jumping
  EXPECT_EQ(pile->mText->text, "0");
  rig.world.Step(0.7);   // landed, re-seat not yet due
  EXPECT_EQ(pile->mText->text, "0");
  rig.world.Step(0.2);   // 0.8 s after the collection
  EXPECT_EQ(pile->mText->text, "3");
  EXPECT_EQ(pile->MonyCount, 3);
  EXPECT_EQ(rig.world.prefs().GetInt(pref::PileValue(4)), 3);
  EXPECT_EQ(rig.world.prefs().GetInt(pref::PileNotes(4)), 3);
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(pile->moTemp[static_cast<size_t>(k)]->transform().parent(),
              &pile->moneyPos[static_cast<size_t>(k)]->transform())
        << "the returning notes take the front slots";
}

// A note paid just before a collection lands after the re-seat has run: it takes a slot and is
// stored at once, so a restart keeps it.
TEST(MoneyPile, ANoteLandingAfterTheReSeatIsCountedAndStored) {
  Rig rig;
  MoneyManager* pile = rig.Pile(6, 30);
  rig.world.Frames(1);
  pile->AddMoney({30.f, 0.f, 5.f}, false, false, 2);
  rig.world.Step(0.1);
  pile->AnimateMoney();
  rig.world.Step(0.85);  // the re-seat ran with nothing landed
  EXPECT_EQ(pile->MonyCount, 0);
  rig.world.Step(0.2);   // now they land
  EXPECT_EQ(pile->MonyCount, 2);
  EXPECT_EQ(pile->mText->text, "2");
  EXPECT_EQ(rig.world.prefs().GetInt("Money6"), 2);
  EXPECT_EQ(rig.world.prefs().GetInt("Money26"), 2);
  EXPECT_EQ(NotesInSlots(*pile), 2);

  const int before = rig.player->coin();
  pile->AnimateMoney();
  rig.world.Step(kFlight);
  EXPECT_EQ(rig.player->coin(), before + 2) << "they pay once, at the next collection";
}

// Two piles side by side: stepping off one onto the other leaves the other collecting.
TEST(MoneyPile, EachPileKnowsWhetherThePlayerStandsOnIt) {
  Rig rig;
  rig.PlayerAway();
  MoneyManager* a = rig.Pile(10, 30, {30.f, 1.f, 0.f}, "AddMoney");
  MoneyManager* b = rig.Pile(11, 30, {33.f, 1.f, 0.f}, "AddMoney");
  rig.world.Frames(1);
  rig.PlacePlayer({31.5f, 1.f, 0.f});  // in both zones
  rig.world.Frames(2);
  ASSERT_TRUE(a->playerOnPile() && b->playerOnPile());
  rig.PlacePlayer({29.f, 1.f, 0.f});  // off b, still on a
  rig.world.Frames(2);
  EXPECT_FALSE(b->playerOnPile());
  ASSERT_TRUE(a->playerOnPile());
  a->AddMoney({30.f, 1.f, 4.f}, false, false, 3);
  rig.world.Step(kLanding);
  EXPECT_TRUE(rig.world.StepUntil([&] { return a->moTemp.empty(); }, 0.55))
      << "leaving the other pile must not stop this one collecting";
}

TEST(MoneyPile, TheReSeatNeverUsesASlotPastThePile) {
  Rig rig;
  MoneyManager* pile = rig.Pile(5, 14);  // holds 8 notes through payments
  rig.world.Frames(1);
  pile->AddMoney({30.f, 0.f, 5.f}, false, false, 8);
  rig.world.Step(0.5);
  pile->AnimateMoney();                  // eight notes in the air come back later
  rig.world.Frames(2);
  pile->AddMoney({30.f, 0.f, 5.f}, false, false, 8);  // and eight more fill slots 0..7 again
  rig.world.Step(0.9);                   // the re-seat has run
  EXPECT_EQ(pile->MonyCount, 14) << "only slots 8..13 were free for the returning notes";
  EXPECT_EQ(pile->moneyCount2, 16) << "every returning note keeps its value";
  EXPECT_EQ(rig.world.prefs().GetInt(pref::PileValue(5)), 16);
  EXPECT_EQ(rig.world.prefs().GetInt(pref::PileNotes(5)), 14);
  rig.world.Step(kLanding);
  EXPECT_EQ(NotesInSlots(*pile), 14) << "the two without a slot were removed";
  EXPECT_EQ(static_cast<int>(rig.scene().FindObjectsOfType<MoneyAnimation>().size()), 14);
}

// Each flight pays what its note is worth when it reaches the player.
TEST(MoneyFlights, EachKindOfNotePaysItsWorthOnArrival) {
  struct Case {
    const char* what;
    std::function<void(ws::GameObject&, ws::Transform&)> fly;
    int pays;
  };
  const Case cases[] = {
      {"pile note", [](ws::GameObject& n, ws::Transform& from) {
         n.AddComponent<MoneyAnimation>()->aniateCoin(&from); }, 1},
      {"loose note", [](ws::GameObject& n, ws::Transform&) {
         n.AddComponent<MoneyAnimation>()->CollectEMoney(); }, 2},
      {"tutorial note", [](ws::GameObject& n, ws::Transform& from) {
         n.AddComponent<TMonyANim>()->aniateCoin2(&from); }, 1},
      {"ATM note", [](ws::GameObject& n, ws::Transform& from) {
         n.AddComponent<TMonyANim>()->aniateCoin3(&from); }, 0},
  };
  for (const Case& c : cases) {
    Rig rig;
    ws::GameObject* from = rig.scene().CreateObject("from");
    ws::GameObject* note = rig.scene().CreateObject("flying");
    note->transform().SetPosition({3.f, 0.f, 0.f});
    const int before = rig.player->coin();
    c.fly(*note, from->transform());
    rig.world.Step(0.25);
    EXPECT_EQ(rig.player->coin(), before) << c.what << " pays only on arrival";
    rig.world.Step(kFlight);
    EXPECT_EQ(rig.player->coin(), before + c.pays) << c.what;
    EXPECT_EQ(rig.scene().Find("flying"), nullptr) << c.what << " is gone after its flight";
  }
}

}  // namespace
