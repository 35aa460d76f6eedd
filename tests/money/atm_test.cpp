// The cash machine: hidden until opened and open for good, the close-up after opening (not
// after a restart), the plate's arming, and the payout: the amount shown, once per visit, as
// additions to the purse, then a slow refill.
#include <gtest/gtest.h>

#include <memory>

#include "money/ATMMachine.h"
#include "persistence/PrefKeys.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Colliders.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "player/PlayerController.h"
#include "scene/ComponentRegistry.h"
#include "scene/TemplateBank.h"
#include "stations/StationRig.h"
#include "support/WalkingPlayer.h"
#include "support/World.h"

namespace {

// The plate point shares x and z with the machine, one unit higher. The rig's player starts at the
// far point, so no visit begins until a test places it on the plate.
const ws::Vec3 kAtmAt{20.f, 0.f, 0.f};
const ws::Vec3 kOnPlate{20.f, 1.f, 0.f};
const ws::Vec3 kAway{-50.f, 1.f, -50.f};

// The frame's player with a collider and a follow camera, and one cash machine.
struct AtmRig {
  std::unique_ptr<wstest::World> world;
  PlayerController* player = nullptr;
  ATMMachine* atm = nullptr;
  std::shared_ptr<stationtest::CountingTemplate> notes = stationtest::NoteTemplate();

  // Two rigs given the same folder share their saved preferences, which is how a test plays a
  // restart.
  explicit AtmRig(int money_count, const std::string& data_dir = "") {
    world = wstest::WorldOn(data_dir);
    ws::Scene& s = world->scene();
    player = wstest::WalkingPlayer(s, kAway);

    atm = stationtest::MakeAtm(s, "ATM", kAtmAt, money_count, notes);
    world->Frames(1);  // start step
  }

  ws::PreferenceStore& prefs() { return world->prefs(); }
  // Both cameras are checked, because the close-up only counts as shown if the follow camera has
  // been switched off for it.
  bool CloseUpShown() { return atm->Cam->activeSelf() && !player->PlayerCamera->activeSelf(); }
  void Place(const ws::Vec3& at) { player->transform().SetPosition(at); }
};

TEST(Atm, AFirstStartWritesZeroAndHidesIt) {
  AtmRig rig(50);
  ASSERT_TRUE(rig.prefs().HasKey(pref::kAtmOpen));
  // The default of -1 differs from the expected value, so a missing key can't pass for a written
  // zero.
  EXPECT_EQ(rig.prefs().GetInt(pref::kAtmOpen, -1), 0);
  EXPECT_FALSE(rig.atm->gameObject().activeSelf());
  EXPECT_FALSE(rig.atm->isOpen());
}

TEST(Atm, OpeningShowsTheCloseUpOnceAndARestartShowsItAtOnceWithout) {
  // Declared outside the inner block so that the folder outlives the first rig. The closing brace
  // ends that world before the second one opens the same data.
  wstest::TempDir dir;
  {
    AtmRig rig(50, dir.path());
    rig.atm->OnATm();
    EXPECT_TRUE(rig.atm->isOpen());
    EXPECT_EQ(rig.prefs().GetInt(pref::kAtmOpen), 1);
    EXPECT_EQ(rig.atm->monyText->text, "50");
    rig.world->Step(8.9);
    EXPECT_FALSE(rig.CloseUpShown()) << "the close-up waits nine seconds";
    // 8.9 s have passed and this allows up to 9.2 s, so the close-up must start close to the
    // nine-second mark.
    ASSERT_TRUE(rig.world->StepUntil([&] { return rig.CloseUpShown(); }, 0.3));
    rig.world->Step(2.05);
    EXPECT_FALSE(rig.atm->Cam->activeSelf());
    EXPECT_TRUE(rig.player->PlayerCamera->activeSelf()) << "the follow camera should be back";
  }
  AtmRig again(50, dir.path());
  EXPECT_TRUE(again.atm->gameObject().activeSelf()) << "an opened ATM stays open after a restart";
  // Twelve seconds is well beyond the nine-second wait, so a close-up scheduled by the restart
  // would have shown by then.
  EXPECT_FALSE(again.world->StepUntil([&] { return again.atm->Cam->activeSelf(); }, 12.0))
      << "a restart must not replay the close-up";
}

TEST(Atm, SteppingOffWhileArmingNeverFillsTheMeter) {
  AtmRig rig(50);
  rig.atm->OnATm();
  rig.Place(kOnPlate);
  // Still inside the arming time: the payout test reads an empty meter even after 0.55 s on the
  // plate.
  rig.world->Step(0.4);
  EXPECT_TRUE(rig.atm->isdicrese);
  rig.Place(kAway);
  // Two seconds would be enough for the rest of the arming and a full meter, so a visit that
  // wasn't cancelled would show up here.
  EXPECT_FALSE(rig.world->StepUntil([&] { return rig.atm->fill() > 0.f; }, 2.0));
  EXPECT_FALSE(rig.atm->isUnload);
  EXPECT_EQ(rig.atm->amount(), 50);
}

TEST(Atm, AFullMeterPaysTheAmountOnceAsAdditionsThenRefillsOneEveryThreeSeconds) {
  AtmRig rig(40);
  rig.atm->OnATm();
  rig.player->coin(10);
  rig.Place(kOnPlate);
  rig.world->Step(0.55);
  EXPECT_EQ(rig.atm->fill(), 0.f) << "no fill while arming";
  ASSERT_TRUE(rig.world->StepUntil([&] { return rig.atm->fill() >= 1.f; }, 1.3))
      << "the meter should fill in a second once armed";
  // The machine is emptied the moment the meter is full, while the purse is still counting up. The
  // amount is therefore no sign that the coins have arrived.
  EXPECT_EQ(rig.atm->amount(), 0);
  EXPECT_EQ(rig.atm->monyText->text, "0");

  rig.world->Step(1.5);  // the coins are counting up
  const int mid_count = rig.player->coin();
  EXPECT_GT(mid_count, 10);
  EXPECT_LT(mid_count, 50);
  // This one-argument call sets the purse. If the payout wrote its own running total, ending on 10
  // + 40 = 50, these five coins would be lost.
  rig.player->coin(mid_count + 5);  // a pile collected meanwhile
  // Now 3.5 s since the payout, enough for the count to finish and for one unit of refill. The
  // next three seconds reach 6.5 s and the second unit.
  rig.world->Step(2.0);
  EXPECT_EQ(rig.player->coin(), 10 + 40 + 5) << "the payout must add to the purse, not set it";
  EXPECT_EQ(rig.notes->built, 30) << "a burst is at most thirty notes";
  EXPECT_EQ(rig.atm->amount(), 1) << "one unit back three seconds after the payout";

  rig.world->Step(3.0);
  EXPECT_EQ(rig.player->coin(), 55) << "a full meter pays once per visit";
  EXPECT_EQ(rig.atm->amount(), 2);

  rig.Place(kAway);
  // A short time off the plate is needed so that the machine sees the visit end. Only then can the
  // meter pay again.
  rig.world->Step(0.1);
  rig.Place(kOnPlate);
  rig.world->Step(4.0);
  // The two refilled units are paid before a third is due, so the purse goes from 55 to 57. Two
  // more notes bring the total from 30 to 32.
  EXPECT_EQ(rig.player->coin(), 57) << "the next visit pays what had refilled";
  EXPECT_EQ(rig.notes->built, 32);
}

TEST(Atm, AnEmptyMachinePaysNothing) {
  AtmRig rig(0);
  rig.atm->OnATm();
  rig.player->coin(10);
  rig.Place(kOnPlate);
  rig.world->Step(4.0);
  // The meter fills even with nothing to pay, so the unchanged purse and the missing notes come
  // from the empty amount and not from a visit that never got that far.
  EXPECT_EQ(rig.atm->fill(), 1.f);
  EXPECT_EQ(rig.player->coin(), 10);
  EXPECT_EQ(rig.notes->built, 0);
}

// The machine as the station places it: every part bound inside the template, and the plate's
// zone where its marker lies.
TEST(Atm, TheTemplateWiresItsPartsAndItsPlateAnswersThePlayer) {
  AtmRig rig(0);
  // Registered before the bank loads anything, so that the components named in the template can be
  // created.
  ws::RegisterAllComponents();
  ws::TemplateBank bank(std::string(WS_ASSETS_DIR) + "/templates");
  auto atm_template = bank.Get("atm");
  ASSERT_TRUE(atm_template);
  // Placed well away from the rig's own machine at (20, 0, 0), so that standing on one plate
  // doesn't touch the other.
  ws::GameObject* made = rig.world->scene().Instantiate(*atm_template, {0.f, 0.f, 20.f}, ws::QuatIdentity());
  ATMMachine* atm = made->GetComponent<ATMMachine>();
  ASSERT_NE(atm, nullptr);
  EXPECT_TRUE(atm->Indicator && atm->Cam && atm->fillImage && atm->GeneratePoint && atm->monyText &&
              atm->noteTemplate)
      << "a part of the template is not bound";
  rig.world->Frames(1);
  EXPECT_FALSE(made->activeSelf());
  atm->OnATm();
  EXPECT_EQ(atm->monyText->text, std::to_string(atm->moneyCount));
  // The position comes from the marker and not from a constant, so the test fails if the plate's
  // zone and its marker drift apart.
  rig.Place(atm->Indicator->transform().position() + ws::Vec3(0.f, 1.f, 0.f));
  EXPECT_TRUE(rig.world->StepUntil([&] { return atm->fill() >= 1.f; }, 2.0))
      << "standing on the plate's marker should fill the meter";
}

}  // namespace
