// The tutorial's guidance: the instruction popup's counter, fill and close; the direction arrow
// that hides near its target; the bobbing arrow that starts again from its first place; the
// zone that hides the arrows.
#include <gtest/gtest.h>

#include "platform/engine/Scene.h"
#include "platform/physics/Colliders.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "player/PlayerController.h"
#include "stations/StationRig.h"
#include "support/World.h"
#include "tutorial/ArowIndicator.h"
#include "tutorial/ArrowAnimation.h"
#include "tutorial/InstaructionPopUP.h"
#include "tutorial/OffArrow.h"

namespace {

constexpr float kNear = 1e-4f;

// A popup with every part wired, as the gameplay screen holds it.
struct Popup {
  InstaructionPopUP* popup = nullptr;
  ws::GameObject* panel = nullptr;
  ws::GameObject* done = nullptr;

  // The component sits on the holder, while the parts hang under a separate panel whose
  // RectTransform is popup->rt. The fields are bare pointers to objects the scene made, so the
  // world has to be declared before the Popup and outlive it.
  explicit Popup(ws::Scene& s) {
    ws::GameObject* holder = s.CreateObject("InstructionPopUp");
    holder->AddComponent<ws::RectTransform>();
    popup = holder->AddComponent<InstaructionPopUP>();
    panel = s.CreateObject("Panel", &holder->transform());
    popup->rt = panel->AddComponent<ws::RectTransform>()->ref<ws::RectTransform>();
    auto part = [&](const char* name) { return s.CreateObject(name, &panel->transform()); };
    popup->icon = part("Icon")->AddComponent<ws::Image>()->ref<ws::Image>();
    popup->instructionText = part("Text")->AddComponent<ws::Text>()->ref<ws::Text>();
    popup->countText = part("Count")->AddComponent<ws::Text>()->ref<ws::Text>();
    popup->fillImage = part("Fill")->AddComponent<ws::Image>()->ref<ws::Image>();
    done = part("Done");
    popup->DOneImage = done->ref();
  }
  float fill() const { return popup->fillImage->fillAmount; }
  const std::string& count() const { return popup->countText->text; }
  // Read from the panel, not from the holder: the panel is what pops and shrinks, so the holder
  // can stay active while this is 0.
  float scale() const { return panel->transform().localScale().x; }
  float y() const { return popup->rt->anchoredPosition.y; }
};

TEST(InstructionPopup, OpensCountingFromNoughtThenPopsAndSettlesHigher) {
  wstest::World world;
  Popup p(world.scene());
  p.popup->ActiveTutorial("Carry tickets to the desk", "ticket", true, 5);
  EXPECT_EQ(p.count(), "0/5");
  EXPECT_EQ(p.popup->instructionText->text, "Carry tickets to the desk");
  EXPECT_EQ(p.popup->icon->icon, "ticket");
  EXPECT_TRUE(p.popup->countText->gameObject().activeSelf());
  EXPECT_EQ(p.popup->maxCount, 5);
  EXPECT_FLOAT_EQ(p.fill(), 0.f);
  EXPECT_FLOAT_EQ(p.y(), InstaructionPopUP::kOpenY);
  EXPECT_FLOAT_EQ(p.done->transform().localScale().x, 0.f);

  // 0.7 s falls between the end of the pop at 0.6 s and the start of the move at 1 s, so one
  // sample shows the pop finished and the height untouched.
  world.Step(0.7);
  EXPECT_NEAR(p.scale(), InstaructionPopUP::kPopScale, kNear) << "popped to 1.2 within 0.6 s";
  EXPECT_FLOAT_EQ(p.y(), InstaructionPopUP::kOpenY) << "still low until a second has passed";
  world.Step(1.4);  // the move ends 2 s after opening
  EXPECT_NEAR(p.y(), InstaructionPopUP::kSettledY, kNear);
  EXPECT_NEAR(p.scale(), InstaructionPopUP::kSettledScale, kNear);
}

TEST(InstructionPopup, AStepWithoutCountHidesTheCounter) {
  wstest::World world;
  Popup p(world.scene());
  p.popup->ActiveTutorial("Buy the ticket desk", "lock", false, 0);
  EXPECT_FALSE(p.popup->countText->gameObject().activeSelf());
}

TEST(InstructionPopup, ACountFillsInAThirdOfASecondAndANewCountReplacesIt) {
  wstest::World world;
  Popup p(world.scene());
  p.popup->ActiveTutorial("Sell tickets", "ticket", true, 5);
  world.Step(0.1);

  // 3 of 5 aims the fill at 0.6. Text and currentCOunt change at once, while the bar takes 0.3 s:
  // it is sampled at 0.15 s, on its way, and at 0.35 s, past the end.
  p.popup->UpdateValue(3, 5);
  EXPECT_EQ(p.count(), "3/5");
  EXPECT_EQ(p.popup->currentCOunt, 3);
  world.Step(0.15);
  EXPECT_GT(p.fill(), 0.f);
  EXPECT_LT(p.fill(), 0.6f) << "half way through its 0.3 s";
  world.Step(0.2);
  EXPECT_NEAR(p.fill(), 0.6f, kNear);

  // A second count within the 0.3 s: the first fill stops and only the new one runs.
  p.popup->UpdateValue(4, 5);
  // After 0.1 s the bar is still on its way from 0.6 toward 4/5 = 0.8. The count then drops to 1,
  // so the bar has to turn round and end at 1/5 = 0.2.
  world.Step(0.1);
  p.popup->UpdateValue(1, 5);
  EXPECT_EQ(p.count(), "1/5");
  world.Step(0.4);
  EXPECT_NEAR(p.fill(), 0.2f, kNear) << "the replaced fill toward 0.8 must not win";
}

TEST(InstructionPopup, ClosingShowsTheDoneMarkFillsTheBarAndShrinksAwayLater) {
  wstest::World world;
  Popup p(world.scene());
  p.popup->ActiveTutorial("Sell tickets", "ticket", true, 5);
  world.Step(2.0);
  // The count's fill toward 2/5 = 0.4 starts in the same instant as the close, so both want the
  // bar at once. The close must win and leave it at 1.
  p.popup->UpdateValue(2, 5);
  p.popup->EndPorcces();
  world.Step(0.5);
  EXPECT_NEAR(p.done->transform().localScale().x, 1.f, kNear);
  EXPECT_NEAR(p.fill(), 1.f, kNear) << "the count's fill gives way to the full bar";
  EXPECT_GT(p.scale(), 0.f) << "it waits 1.1 s before shrinking";
  world.Step(1.0);
  EXPECT_NEAR(p.scale(), 0.f, kNear);
  EXPECT_TRUE(p.popup->gameObject().activeSelf()) << "shrunk, not switched off";

  // Reopening right after a close is not pulled back down by the old shrink.
  p.popup->ActiveTutorial("Next", "coin", false, 0);
  world.Step(2.0);
  EXPECT_NEAR(p.scale(), InstaructionPopUP::kSettledScale, kNear);
}

TEST(InstructionPopup, APopupWithNoPartsWiredStillCounts) {
  wstest::World world;
  // The test puts no popup in the scene itself and relies on Instance() giving a usable one. It
  // wires none of the parts, so opening, counting and closing have to cope with null references,
  // also in the delayed steps that run later.
  InstaructionPopUP* bare = InstaructionPopUP::Instance();
  bare->ActiveTutorial("x", "coin", true, 5);
  bare->UpdateValue(2, 0);  // a goal of nothing fills nothing
  bare->EndPorcces();
  world.Step(2.0);
  EXPECT_EQ(bare->currentCOunt, 2);
}

// The player's arrow: an indicator at the player with its arrow as a child; the target a
// separate object moved about.
TEST(DirectionArrow, HidesWithinFiveMetresOfItsTargetAndComesBackBeyond) {
  wstest::World world;
  ws::Scene& s = world.scene();
  ws::GameObject* holder = s.CreateObject("Arrow");
  auto* indicator = holder->AddComponent<ArowIndicator>();
  ws::GameObject* model = s.CreateObject("Model", &holder->transform());
  indicator->childObject = model->ref();
  ws::GameObject* target = s.CreateObject("Target");

  world.Frames(1);
  EXPECT_TRUE(model->activeSelf()) << "with no target it is left alone";

  indicator->Target = target->ref();
  struct Case {
    ws::Vec3 at;
    bool shown;
  };
  // 4.9 and 5.1 bracket the limit of 5, and {3, 0, 3} is about 4.24 away in a straight line, so it
  // hides. The order matters too: the indicator must keep watching the target while its model is
  // off, or the model would not come back.
  for (const Case& c : {Case{{0.f, 0.f, 12.f}, true}, Case{{0.f, 0.f, 4.9f}, false},
                        Case{{3.f, 0.f, 3.f}, false}, Case{{0.f, 0.f, 5.1f}, true},
                        Case{{-8.f, 0.f, 0.f}, true}}) {
    target->transform().SetPosition(c.at);
    world.Frames(1);
    EXPECT_EQ(model->activeSelf(), c.shown) << "target at " << c.at.x << ", " << c.at.z;
    if (c.shown) {
      ws::Vec3 forward = model->transform().forward();
      ws::Vec3 toward = glm::normalize(c.at - holder->transform().position());
      // Both vectors have length 1, so their dot product is 1 just when they point the same way;
      // the slack of 0.001 lets through about 2.6 degrees.
      EXPECT_NEAR(glm::dot(forward, toward), 1.f, 1e-3f) << "turned toward the target";
    }
  }
}

TEST(BobbingArrow, BobsAfterASecondAndStartsAgainFromItsFirstPlace) {
  wstest::World world;
  ws::Scene& s = world.scene();
  ws::GameObject* parent = s.CreateObject("Spot");
  ws::GameObject* arrow = s.CreateObject("TutorialArrow", &parent->transform());
  // The arrow is off while its place is set and the component is added, so ArrowAnimation first
  // becomes active with the arrow already at home.
  arrow->SetActive(false);
  const ws::Vec3 home{1.f, 2.5f, 3.f};
  arrow->transform().SetLocalPosition(home);
  auto* bob = arrow->AddComponent<ArrowAnimation>();

  arrow->SetActive(true);
  EXPECT_TRUE(bob->isLocation);
  world.Step(0.9);
  EXPECT_FLOAT_EQ(arrow->transform().localPosition().y, home.y) << "still before the first bob";
  world.Step(0.4);
  EXPECT_GT(arrow->transform().localPosition().y, home.y + 0.05f) << "bobbing up";
  EXPECT_TRUE(ws::tw::IsTweening(ArrowAnimation::kBobTweenId));

  // Hidden mid-bob: back home at once, no bob left running.
  arrow->SetActive(false);
  EXPECT_EQ(arrow->transform().localPosition(), home);
  EXPECT_FALSE(ws::tw::IsTweening(ArrowAnimation::kBobTweenId));

  // Moved while hidden, then shown again: it starts from the first place, not from here.
  arrow->transform().SetLocalPosition({9.f, 9.f, 9.f});
  arrow->SetActive(true);
  // Showing the arrow does not move it; hiding does. That is why it still stands at 9, 9, 9 right
  // after SetActive(true) and is home again after SetActive(false).
  EXPECT_EQ(arrow->transform().localPosition(), ws::Vec3(9.f, 9.f, 9.f));
  arrow->SetActive(false);
  EXPECT_EQ(arrow->transform().localPosition(), home);
  arrow->SetActive(true);
  world.Step(0.9);
  EXPECT_FALSE(ws::tw::IsTweening(ArrowAnimation::kBobTweenId)) << "the first bob waits a second";
  world.Step(3.0);
  EXPECT_TRUE(ws::tw::IsTweening(ArrowAnimation::kBobTweenId)) << "one bob starts the next";
}

// kBobTweenId belongs to the class, not to one arrow, so stopping bobs by that id alone would
// freeze B together with A.
TEST(BobbingArrow, HidingOneArrowLeavesTheOthersBobbing) {
  wstest::World world;
  ws::Scene& s = world.scene();
  ws::GameObject* a = s.CreateObject("ArrowA");
  ws::GameObject* b = s.CreateObject("ArrowB");
  a->AddComponent<ArrowAnimation>();
  b->AddComponent<ArrowAnimation>();
  world.Step(1.3);
  a->SetActive(false);
  world.Step(0.1);
  // Sampled 0.1 s after A was hidden, so a stop that wrongly reached B would already hold it still
  // and the sample 0.2 s later would match.
  const float y0 = b->transform().localPosition().y;
  world.Step(0.2);
  EXPECT_NE(b->transform().localPosition().y, y0) << "B still moves";
}

TEST(ArrowSwitch, ThePlayerArrivingHidesTheZonesArrowAndThePlayersOwn) {
  stationtest::Rig rig;
  ws::GameObject* bobbing = rig.scene().CreateObject("TutorialArrow");
  ws::GameObject* own = rig.scene().CreateObject("PlayerArrow");
  rig.player->Arrow = own->ref();
  ws::GameObject* zone = rig.Zone("OffArrow", {10.f, 1.f, 0.f});
  zone->AddComponent<OffArrow>()->Arrow = bobbing->ref();

  // Starts the player outside the zone, so the arrow is seen on first and PlacePlayer counts as an
  // arrival.
  rig.PlayerAway();
  rig.world.Step(0.1);
  EXPECT_TRUE(bobbing->activeSelf());
  rig.PlacePlayer({10.f, 1.f, 0.f});
  rig.world.Step(0.1);
  EXPECT_FALSE(bobbing->activeSelf());
  EXPECT_FALSE(own->activeSelf());

  // Another collider (a passenger) does nothing.
  bobbing->SetActive(true);
  rig.PlayerAway();
  ws::GameObject* passenger = rig.scene().CreateObject("Passenger");
  passenger->tag = "AI";
  passenger->AddComponent<ws::SphereCollider>();
  // The zone's own position, so the outcome rests on who the passenger is, not on where it stands.
  passenger->transform().SetPosition({10.f, 1.f, 0.f});
  rig.world.Step(0.1);
  EXPECT_TRUE(bobbing->activeSelf());
}

}  // namespace
