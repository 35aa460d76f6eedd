// The serving spot of every station that has one (the desk, the security machine): the player on
// the spot serves at the meter's rate and the spot shows it, hired staff serve without the player
// and ignore it, and a level swaps the model in with a grow and confetti.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "passengers/AI.h"
#include "passengers/PlatformSeatController.h"
#include "passengers/SeatVO.h"
#include "passengers/SecurityManager.h"
#include "platform/graphics/Animator.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "stations/SecurityMachine.h"
#include "stations/StationRig.h"
#include "stations/TicketMachine.h"
#include "tutorial/InstaructionPopUP.h"
#include "tutorial/TutorialManager.h"

namespace {

using stationtest::Rig;

// Both station kinds are built around this point, so one test body can place the player without
// knowing which station it drives.
const ws::Vec3 kSpotAt{10.f, 1.f, 0.f};
const ws::Vec4 kGreen{0.f, 1.f, 0.f, 1.f};
// The plate colour a security machine shows when nobody serves. The desk is given a different one,
// so a mix-up of the two would fail.
const ws::Vec4 kWhite{1.f, 1.f, 1.f, 1.f};
const ws::Vec4 kDeskIdle{0.2f, 0.4f, 0.8f, 1.f};  // a desk's own startColor
// One normal and one premium model for each of the levels 0 to 3.
constexpr int kModels = 4;

// The new object's transform hangs under the parent, so switching or scaling the parent carries
// over to what is built below it.
ws::GameObject* Child(Rig& rig, const std::string& name, ws::GameObject* parent) {
  return rig.scene().CreateObject(name, &parent->transform());
}

// What every serving station is given by the scene: the spot, its plate and display, the staff,
// the level models, a pile and a line of `queued` passengers.
void Dress(Rig& rig, ServingStation& s, int queued) {
  // Must run before SetMachins, which picks from the model lists filled here and starts the grow
  // of the body.
  ws::GameObject& o = s.gameObject();
  s.refPose = Child(rig, "Spot", &o)->ref();
  s.PlateRender =
      Child(rig, "Plate", &o)->AddComponent<ws::MeshRenderer>()->ref<ws::MeshRenderer>();
  s.ParentUICOmponen = Child(rig, "Display", &o)->ref();
  // The progress object sits under the display, so hiding the display hides it too. The tests read
  // activeSelf, which tells the two switches apart.
  s.UiComponent = Child(rig, "Progress", s.ParentUICOmponen.get())->ref();
  s.FillImage = s.UiComponent->AddComponent<ws::Image>()->ref<ws::Image>();
  s.securityGurd = Child(rig, "Staff", &o)->ref();
  // Staff start hidden, so their being active after hiring is the work of the hire call.
  s.securityGurd->SetActive(false);
  s.anim = s.securityGurd->AddComponent<ws::Animator>()->ref<ws::Animator>();
  s.machine = Child(rig, "Body", &o)->ref();
  s.confetyParticle =
      Child(rig, "Confetti", &o)->AddComponent<ws::ParticleSystem>()->ref<ws::ParticleSystem>();
  // The index in both lists is the level, which lets the level test compare i with the level it
  // set.
  for (int i = 0; i < kModels; ++i) {
    s.NormalMachine.push_back(Child(rig, "Normal" + std::to_string(i), s.machine.get())->ref());
    s.PremiumMachine.push_back(Child(rig, "Premium" + std::to_string(i), s.machine.get())->ref());
  }
  s.MM = rig.Pile(1, 60)->ref<MoneyManager>();
  // One stand per queued passenger, a unit apart along x and five units off the spot in z, so the
  // line does not stand where the player is placed.
  for (int i = 0; i < queued; ++i) {
    ws::GameObject* stand = rig.scene().CreateObject("Stand" + std::to_string(i));
    stand->transform().SetPosition({10.f + static_cast<float>(i), 0.f, -5.f});
    s.StandPositions.push_back(stand->ref());
  }
}

// A desk with stock for everyone in its line and room at security.
ServingStation* Desk(Rig& rig, int queued) {
  // A full security stage stops sales at the desk, so the limit is set far above the few
  // passengers these tests queue.
  SecurityManager::Instance()->maxCount = 100;
  auto* desk = rig.Zone("Desk", kSpotAt)->AddComponent<TicketMachine>();
  Dress(rig, *desk, queued);
  // A colour unlike white and green, so the tests can tell that the plate returns to the desk's
  // own colour.
  desk->startColor = kDeskIdle;
  desk->TicketPose = Child(rig, "TicketPose", &desk->gameObject())->ref();
  desk->SetMachins(TMUpgradeVO{}, false);
  // Line place, front registration and one ticket for each passenger: a sale needs them together.
  // The tickets still have to land, which is why the tests step the world before they use the
  // desk.
  for (int i = 0; i < queued; ++i) {
    AI* ai = rig.scene().CreateObject("Passenger" + std::to_string(i))->AddComponent<AI>();
    desk->AddAis(ai);
    desk->AddConectedAis(ai);
    desk->AddTicket(&rig.scene().CreateObject("Ticket")->transform(), false);
  }
  return desk;
}

// A security machine with a free platform seat for everyone in its line.
SecurityMachine* Security(Rig& rig, int queued) {
  auto* machine = rig.Zone("Security", kSpotAt)->AddComponent<SecurityMachine>();
  Dress(rig, *machine, queued);
  auto* seats = rig.scene().CreateObject("Platform")->AddComponent<PlatformSeatController>();
  // A pass needs a free seat, so with one seat per passenger the serving rate is the sole limit.
  for (int i = 0; i < queued; ++i)
    seats->AddVos({rig.scene().CreateObject("Seat")->AddComponent<SeatVO>()->ref<SeatVO>()});
  machine->_platFormSeatController = seats->ref<PlatformSeatController>();
  // Applies a default record, which also starts a grow of the body. The level test waits for that
  // grow to end before it counts confetti.
  machine->SetMachins(SMUpgradeVO{}, false);
  for (int i = 0; i < queued; ++i) {
    AI* ai = rig.scene().CreateObject("Passenger" + std::to_string(i))->AddComponent<AI>();
    machine->AddAis(ai);
    machine->AddConectedAis(ai);
  }
  return machine;
}

// The upgrade pad's call: a level record of the station's kind.
template <class Station, class VO>
void Level(ServingStation& s, int level, bool special) {
  // Each station takes its own record type, so the type is a template parameter while the table
  // stores one common signature.
  VO record;
  record.capacityLevel = level;
  record.isSpecial = special;
  // The cast is valid because a table row pairs this function with the builder of the same
  // station. Mixing the kinds in a row would be undefined behaviour.
  static_cast<Station&>(s).SetMachins(record, false);
}

// What differs between the stations: how to build, hire and level them, and the values they are
// expected to show. The shared tests read these fields and never ask which station they have.
struct Kind {
  const char* name;
  std::function<ServingStation*(Rig&, int queued)> build;
  std::function<void(ServingStation&, bool bought)> hire;
  std::function<void(ServingStation&, int level, bool special)> level;
  // Yaw in degrees that the player is turned to while serving on the spot.
  float facing_y;
  ws::Vec4 idle_plate;
  // At security the hired staff replace the display, while the desk keeps it visible.
  bool hire_hides_display;
  const char* staff_trigger;  // set 10 s after hiring
  // Whether setting a level drops the body to scale zero at once, or lets it grow from the scale
  // it has.
  bool shrinks_before_grow;
};

// A new serving station joins these tests by adding a row here. Its name becomes part of the test
// name, so it must be unique and made of letters, digits or underscores.
const Kind kKinds[] = {
    {"Desk", Desk,
     [](ServingStation& s, bool bought) {
       // Apart from isBought the record keeps its defaults. The same call with false covers staff
       // that have not been bought.
       TicketCheckerVO record;
       record.isBought = bought;
       static_cast<TicketMachine&>(s).InsilizeCashierValues(record);
     },
     Level<TicketMachine, TMUpgradeVO>, 180.f, kDeskIdle, false, "desk", true},
    {"Security", [](Rig& rig, int queued) -> ServingStation* { return Security(rig, queued); },
     [](ServingStation& s, bool bought) {
       SecurityChekerVO record;
       record.isBought = bought;
       static_cast<SecurityMachine&>(s).InsilizeValues(record);
     },
     Level<SecurityMachine, SMUpgradeVO>, 90.f, kWhite, true, "idel", false},
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages.
// Without it the parameter would be dumped as raw bytes.
void PrintTo(const Kind& k, std::ostream* os) { *os << k.name; }

class ServingSpotTest : public testing::TestWithParam<Kind> {};

ws::Vec4 PlateOf(const ServingStation& s) { return s.PlateRender->OwnMaterial().color; }

// Comparing forward vectors avoids trouble with equal angles written differently, such as 180 and
// -180 degrees. Height is left out because only the turn around the vertical axis matters.
void ExpectFacing(const ws::Transform& t, float facing_y) {
  const ws::Vec3 expected = ws::Euler({0.f, facing_y, 0.f}) * ws::kVecForward;
  const ws::Vec3 actual = t.forward();
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST_P(ServingSpotTest, ThePlayerOnTheSpotServesOncePerFiftyStepsAndTheSpotShowsIt) {
  const Kind& k = GetParam();
  Rig rig;
  ServingStation* s = k.build(rig, 3);
  rig.world.Step(0.4);  // started, stock landed
  // Half a unit off the centre, so the later check on x can tell that the station moved the player
  // onto the spot.
  rig.PlacePlayer(kSpotAt + ws::Vec3{0.5f, 0.f, 0.5f});
  ASSERT_TRUE(rig.world.StepUntil([&] { return s->isPlayer; }, 0.5));
  EXPECT_TRUE(s->isPickUp);
  EXPECT_TRUE(s->UiComponent->activeSelf());
  EXPECT_EQ(PlateOf(*s), kGreen);
  // The first serve is not timed, because its delay also includes the player's arrival. The rate
  // is taken between the first and second serve.
  ASSERT_TRUE(rig.world.StepUntil([&] { return s->_AIs.size() == 2; }, 1.5)) << "no first serve";
  const double first = rig.now();
  ASSERT_TRUE(rig.world.StepUntil([&] { return s->_AIs.size() == 1; }, 1.5)) << "no second serve";
  // Fifty steps make one second, so a step lasts 0.02 seconds and the tolerance allows two of
  // them.
  EXPECT_NEAR(rig.now() - first, 1.0, 0.04) << "one serve per fifty physics steps";
  ExpectFacing(rig.player->transform(), k.facing_y);
  EXPECT_EQ(rig.player->transform().position().x, kSpotAt.x) << "snapped onto the spot";

  // One of the three passengers is still in line, so a serve after the player leaves would be
  // noticed.
  rig.PlayerAway();
  ASSERT_TRUE(rig.world.StepUntil([&] { return !s->isPlayer; }, 0.5));
  EXPECT_FALSE(s->isPickUp);
  EXPECT_FALSE(s->UiComponent->activeSelf());
  EXPECT_EQ(PlateOf(*s), k.idle_plate);
  // Longer than the one second a serve takes: a meter that kept running would empty the line.
  rig.world.Step(1.5);
  EXPECT_EQ(s->_AIs.size(), 1u) << "nobody serves once the player has left";
}

TEST_P(ServingSpotTest, HiredStaffServeWithoutThePlayerAndIgnoreIt) {
  const Kind& k = GetParam();
  Rig rig;
  ServingStation* s = k.build(rig, 3);
  rig.world.Step(0.4);
  k.hire(*s, true);
  const double hired = rig.now();
  EXPECT_TRUE(s->isAuto);
  EXPECT_TRUE(s->securityGurd->activeSelf());
  // The display's state depends on the station: hidden at security, still shown at the desk.
  EXPECT_EQ(s->ParentUICOmponen->activeSelf(), !k.hire_hides_display);
  // Staff hold the spot in its serving state, shown by the green plate, although no player has
  // stepped on it yet.
  EXPECT_TRUE(s->isPickUp);
  EXPECT_EQ(PlateOf(*s), kGreen);

  // The player arrives after the hiring, so any serve or flag it caused would add to what the
  // staff do.
  rig.PlacePlayer(kSpotAt);
  ASSERT_TRUE(rig.world.StepUntil([&] { return s->_AIs.size() == 2; }, 2.5))
      << "staff do not serve";
  EXPECT_NEAR(rig.now() - hired, 2.0, 0.05) << "first tick after 1 s, a serve fifty ticks later";
  EXPECT_FALSE(s->isPlayer) << "the player on the spot is ignored";
  // The two remaining passengers take a second each, after the first at two seconds, which gives
  // four. A player who also drove the meter would finish sooner.
  ASSERT_TRUE(rig.world.StepUntil([&] { return s->_AIs.empty(); }, 2.5));
  EXPECT_NEAR(rig.now() - hired, 4.0, 0.05) << "the player adds nothing to the staff's rate";

  // Counted from the moment of hiring, so the time spent waiting for serves does not shift it. The
  // trigger is due at 10 seconds and is read just after.
  rig.world.Step(hired + 10.05 - rig.now());
  EXPECT_EQ(s->anim->lastTrigger(), k.staff_trigger) << "the staff settle in 10 s after hiring";
  rig.PlayerAway();
  rig.world.Step(0.2);
  EXPECT_EQ(PlateOf(*s), kGreen) << "leaving does not touch a staffed spot";
}

TEST_P(ServingSpotTest, AnUnboughtRecordLeavesTheSpotToThePlayer) {
  const Kind& k = GetParam();
  Rig rig;
  ServingStation* s = k.build(rig, 1);
  // Display and staff are first put in the opposite of the expected state, so the call has to
  // change them itself and cannot pass by doing nothing.
  s->ParentUICOmponen->SetActive(false);
  s->securityGurd->SetActive(true);
  k.hire(*s, false);
  EXPECT_FALSE(s->isAuto);
  EXPECT_FALSE(s->securityGurd->activeSelf());
  EXPECT_TRUE(s->ParentUICOmponen->activeSelf());
  EXPECT_EQ(PlateOf(*s), k.idle_plate);
}

TEST_P(ServingSpotTest, ALevelShowsItsOwnModelAndGrowsTheBodyInWithConfetti) {
  const Kind& k = GetParam();
  Rig rig;
  ServingStation* s = k.build(rig, 0);
  // Building the station already applied a level. Waiting here keeps that level's confetti out of
  // the baseline count.
  rig.world.Step(1.0);  // the first level's grow is over
  const int played = s->confetyParticle->playCount();
  // Half size separates the two ways to grow: a reset shows as 0, and growing from the present
  // size as 0.5.
  s->machine->transform().SetLocalScale(ws::Vec3(0.5f));
  // The order goes down as well as up and switches between normal and premium, so a model left on
  // from the previous level would show.
  const struct {
    int level;
    bool special;
  } levels[] = {{2, false}, {1, true}, {3, false}};
  for (const auto& l : levels) {
    k.level(*s, l.level, l.special);
    for (int i = 0; i < kModels; ++i) {
      // At most one of the eight models may be active: the one whose list matches the special flag
      // and whose index matches the level.
      EXPECT_EQ(s->NormalMachine[i]->activeSelf(), !l.special && i == l.level) << "normal " << i;
      EXPECT_EQ(s->PremiumMachine[i]->activeSelf(), l.special && i == l.level) << "premium " << i;
    }
  }
  // The last level's grow: from nothing at the desk, from where the body stood at security.
  EXPECT_EQ(s->machine->transform().localScale().x, k.shrinks_before_grow ? 0.f : 0.5f);
  // The three levels were set without a step between them. By now the last grow is over, and each
  // of the three has still played its confetti.
  rig.world.Step(0.75);
  EXPECT_NEAR(s->machine->transform().localScale().x, 1.f, 1e-4f);
  EXPECT_EQ(s->confetyParticle->playCount(), played + 3) << "every level's grow ends in confetti";
}

// A tutorial on the step before boarding and a staffed security machine with `passengers` to pass.
struct StaffedSecurity {
  TutorialManager* tutorial;
  SecurityMachine* machine;
};
StaffedSecurity StaffedSecurityBeforeBoarding(Rig& rig, int passengers) {
  auto* tutorial = rig.scene().CreateObject("Tutorial")->AddComponent<TutorialManager>();
  // This step is not the boarding step, so passes are counted without finishing anything until a
  // test moves currentStep on by hand.
  tutorial->currentStep = TutorialSteps::clean_train;
  SecurityMachine* m = Security(rig, passengers);
  // Lets the station start and settle before the checker is hired, as in the shared tests.
  rig.world.Step(0.4);
  SecurityChekerVO checker;
  checker.isBought = true;
  m->InsilizeValues(checker);
  return {tutorial, m};
}

// Past the five before the step: the step's first pass finishes it (the count is not held at five).
TEST(ServingSpot, MorePassesThanTheFiveBeforeTheBoardingStepFinishItOnItsFirstPass) {
  // Eight passengers leave some to pass after the step is done, so a second finish would be
  // caught.
  Rig rig;
  auto [tutorial, m] = StaffedSecurityBeforeBoarding(rig, 8);
  // Six passes already exceed the goal of five, yet the tutorial must not have counted the step as
  // done, because its time has not come.
  ASSERT_TRUE(rig.world.StepUntil([&] { return m->tutorCOunt == 6; }, 20.0));
  EXPECT_EQ(tutorial->boardingDoneCount(), 0);
  tutorial->currentStep = TutorialSteps::board_passange;
  ASSERT_TRUE(rig.world.StepUntil([&] { return m->tutorCOunt == 7; }, 5.0));
  // The seventh pass is the first one within the step, and it finishes the step although the count
  // has gone past five without stopping there.
  EXPECT_EQ(tutorial->boardingDoneCount(), 1);
  EXPECT_EQ(InstaructionPopUP::Instance()->currentCOunt, 5) << "the counter stops at its goal";
  ASSERT_TRUE(rig.world.StepUntil([&] { return m->tutorCOunt == 8; }, 5.0));
  EXPECT_EQ(tutorial->boardingDoneCount(), 1);
}

// Runs every shared test once per table row and uses the row's name as the suffix in place of an
// index.
INSTANTIATE_TEST_SUITE_P(Stations, ServingSpotTest, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<Kind>& p) { return p.param.name; });

// The security machine's tutorial count: passes before the boarding step count towards its five.
TEST(ServingSpot, PassesBeforeTheBoardingStepCountTowardsItsFive) {
  Rig rig;
  auto [tutorial, m] = StaffedSecurityBeforeBoarding(rig, 6);
  // Two passes go by before the step begins. With the first at two seconds and the next a second
  // later, four seconds are enough.
  ASSERT_TRUE(rig.world.StepUntil([&] { return m->tutorCOunt == 2; }, 4.0));
  EXPECT_EQ(InstaructionPopUP::Instance()->currentCOunt, 0) << "no progress shown before the step";
  tutorial->currentStep = TutorialSteps::board_passange;
  // Three passes within the step add to the two before it and reach five, so the step does not
  // start counting again from zero.
  ASSERT_TRUE(rig.world.StepUntil([&] { return m->tutorCOunt == 5; }, 4.0));
  EXPECT_EQ(tutorial->boardingDoneCount(), 1);
  EXPECT_TRUE(m->valCount);
  EXPECT_EQ(InstaructionPopUP::Instance()->currentCOunt, 5);
  // The sixth pass goes beyond the goal: it raises the machine's own count, but neither the popup
  // nor the number of finished steps.
  ASSERT_TRUE(rig.world.StepUntil([&] { return m->tutorCOunt == 6; }, 2.0));
  EXPECT_EQ(tutorial->boardingDoneCount(), 1) << "the step is finished once";
  EXPECT_EQ(InstaructionPopUP::Instance()->currentCOunt, 5);
}

}  // namespace
