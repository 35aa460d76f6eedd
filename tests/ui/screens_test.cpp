// Screens: show and hide timing, current and previous, the splash hand-over; the toast, the
// proximity popup and the scrolling texture.
#include <gtest/gtest.h>

#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Colliders.h"
#include "platform/ui/UIOpenClose.h"
#include "player/PlayerController.h"
#include "support/World.h"
#include "tutorial/TutorialManager.h"
#include "ui/HudFeedback.h"
#include "ui/Screens.h"
#include "ui/UIController.h"
#include "ui/UIToast.h"

namespace {

// A hand-built UI in an otherwise unloaded world. The scene owns the controller and the panels, so
// the raw pointers here are good only while world lives. An index into screens means the same
// panel throughout the tests: 0 is the splash, 1 gameplay, 2 level complete.
struct ScreenFixture {
  wstest::World world{wstest::WorldOptions{.load = false}};
  UIController* ui = nullptr;
  UIScreen* screens[3] = {};

  // Splash, gameplay and level-complete panels; each with one 0.4 s tween.
  explicit ScreenFixture(float loadingtime = 3.f) {
    ws::Scene& s = world.scene();
    // Objects, components and the references between them are all set up between BeginLoad and
    // EndLoad, so the load ends on a complete UI.
    s.BeginLoad();
    BuildFrameObjectsForTest();
    ws::GameObject* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<ws::Canvas>();
    ui = canvas->AddComponent<UIController>();
    // Runs parallel to screens: the loop registers panel i with the controller under types[i], so
    // reordering this list changes what the tests' indexes mean.
    ScreenType types[3] = {ScreenType::SpleshScreen, ScreenType::GamePlayScreen,
                           ScreenType::LevelCompleteScreen};
    for (int i = 0; i < 3; ++i) {
      ws::GameObject* panel = s.CreateObject("Panel" + std::to_string(i), &canvas->transform());
      panel->AddComponent<ws::RectTransform>();
      auto* group = panel->AddComponent<ws::CanvasGroup>();
      group->alpha = 0.f;
      screens[i] = panel->AddComponent<UIScreen>();
      ws::GameObject* el = s.CreateObject("Element", &panel->transform());
      el->AddComponent<ws::RectTransform>();
      auto* tween = el->AddComponent<ws::UIOpenClose>();
      // The hiding tests are timed around this length. A close is still running after 0.3 s and
      // over after 0.5 s, so a change here means changing their steps too.
      tween->duration = 0.4f;
      screens[i]->Listofanimation.push_back(tween->ref<ws::UIOpenClose>());
      ui->_allScreens.push_back({screens[i]->ref<UIScreen>(), types[i]});
    }
    // The splash logic sits on the same object as its UIScreen, which is where Fill() looks it up.
    auto* splash = screens[0]->gameObject().AddComponent<SpleshScreen>();
    splash->loadingtime = loadingtime;
    ws::GameObject* bar = s.CreateObject("Bar", &screens[0]->transform());
    splash->progressBar = bar->AddComponent<ws::Image>()->ref<ws::Image>();
    ws::GameObject* label = s.CreateObject("Loading", &screens[0]->transform());
    splash->loading = label->AddComponent<ws::Text>()->ref<ws::Text>();
    s.EndLoad();
  }
  void BuildFrameObjectsForTest() {
    // The splash test reads TutorialManager::Instance, so a manager has to exist even though this
    // world loads no station.
    world.scene().CreateObject("Tutorial")->AddComponent<TutorialManager>();
  }
  float Fill() { return screens[0]->gameObject().GetComponent<SpleshScreen>()->progressBar->fillAmount; }
};

TEST(Screens, ShowingIsImmediateAndHidingWaitsForTheLongestTween) {
  ScreenFixture f;
  f.world.Frames(1);  // the manager shows its initial screen, the splash
  EXPECT_TRUE(f.screens[0]->shown());
  f.ui->ShowThisScreen(ScreenType::LevelCompleteScreen);
  EXPECT_TRUE(f.screens[2]->shown()) << "opaque and touchable in the same frame";
  EXPECT_TRUE(f.screens[2]->canvas->blocksRaycasts);
  f.ui->HideThisScreen(ScreenType::LevelCompleteScreen);
  // 0.3 s is inside the 0.4 s tween; the next step brings the total to 0.5 s, past its end.
  f.world.Step(0.3);
  EXPECT_TRUE(f.screens[2]->shown()) << "still visible while its tween plays backwards";
  f.world.Step(0.2);
  EXPECT_FALSE(f.screens[2]->shown());
  EXPECT_FALSE(f.screens[2]->canvas->blocksRaycasts);
}

TEST(Screens, OpeningAgainWhileClosingKeepsTheScreenShown) {
  ScreenFixture f;
  f.world.Frames(1);
  f.ui->ShowThisScreen(ScreenType::LevelCompleteScreen);
  f.ui->HideThisScreen(ScreenType::LevelCompleteScreen);
  // Reopens a quarter of the way through the close. That close would have ended 0.3 s later, well
  // within the 1 s step that follows, so a leftover hide would show up in the checks.
  f.world.Step(0.1);
  f.ui->ShowThisScreen(ScreenType::LevelCompleteScreen);
  f.world.Step(1.0);  // past the close's own end
  EXPECT_EQ(f.ui->_currentScreen, ScreenType::LevelCompleteScreen);
  EXPECT_TRUE(f.screens[2]->shown()) << "the close pending before the opening must not land";
  EXPECT_TRUE(f.screens[2]->canvas->blocksRaycasts);
}

TEST(Screens, TheManagerRemembersTheCurrentAndThePreviousScreen) {
  ScreenFixture f;
  f.world.Frames(1);
  f.ui->ShowThisScreen(ScreenType::GamePlayScreen);
  f.ui->ShowThisScreen(ScreenType::LevelCompleteScreen);
  EXPECT_EQ(f.ui->_currentScreen, ScreenType::LevelCompleteScreen);
  EXPECT_EQ(f.ui->_previousScreen, ScreenType::GamePlayScreen);
  // Hiding and going back follow each other with no frame between them, so the previous screen
  // must still be remembered right after the hide.
  f.ui->HideCurrentScreen();
  f.ui->OpenPreviousScreen();
  EXPECT_EQ(f.ui->_currentScreen, ScreenType::GamePlayScreen);
  EXPECT_TRUE(f.screens[1]->shown());
}

// The running total is 1, 2, 3.5, 5, 5.55 and 6.05 s. The bar starts moving at 2 s and takes the 3
// s loadingtime, so at 3.5 s it stands at (3.5 - 2) / 3 = 0.5 and at 5 s it is full.
TEST(Screens, TheSplashFillsOverLoadingTimeThenHandsOverAndStartsTheTutorial) {
  ScreenFixture f(3.f);
  f.world.Step(1.0);
  // A reference to the label's live text, so it is checked before the next step changes it. The
  // full string has 10 characters; fewer than 10 means typing is still under way, and any proper
  // prefix passes, whatever the exact letter count.
  const std::string& typed = f.world.scene().Find("Loading")->GetComponent<ws::Text>()->text;
  EXPECT_TRUE(!typed.empty() && typed.size() < 10 && std::string("Loading...").starts_with(typed))
      << "\"Loading...\" types itself over 2 s, not " << typed;
  f.world.Step(1.0);
  // A full bar here is the value from before filling begins, not progress; the 0.5 read later
  // shows that it starts over.
  EXPECT_FLOAT_EQ(f.Fill(), 1.f) << "the bar waits its first 2 s";
  f.world.Step(1.5);
  EXPECT_NEAR(f.Fill(), 0.5f, 0.02f);
  f.world.Step(1.5);  // 5 s: the bar is full
  EXPECT_NEAR(f.Fill(), 1.f, 0.02f);
  EXPECT_EQ(f.ui->_currentScreen, ScreenType::SpleshScreen);
  f.world.Step(0.55);
  EXPECT_EQ(f.ui->_currentScreen, ScreenType::GamePlayScreen);
  // The hand-over and the tutorial's start are separate moments: at 5.55 s gameplay is current but
  // the tutorial is still waiting, and by 6.05 s it has begun.
  EXPECT_FALSE(TutorialManager::Instance->started()) << "at " << f.world.scene().clock().time;
  f.world.Step(0.5);
  EXPECT_TRUE(TutorialManager::Instance->started());
}

// A lone toast with its group and text wired by hand. The constructor runs one frame, so tests
// begin with the toast parked at its resting height.
struct ToastFixture {
  wstest::World world;
  UIToast* toast;
  ToastFixture() {
    ws::Scene& s = world.scene();
    ws::GameObject* o = s.CreateObject("Toast");
    o->AddComponent<ws::RectTransform>();
    toast = o->AddComponent<UIToast>();
    toast->m_CanvasGroup = o->AddComponent<ws::CanvasGroup>()->ref<ws::CanvasGroup>();
    toast->m_MsgText = s.CreateObject("Msg", &o->transform())->AddComponent<ws::Text>()->ref<ws::Text>();
    world.Frames(1);
  }
  float y() { return toast->GetComponent<ws::RectTransform>()->anchoredPosition.y; }
};

TEST(Toast, SlidesInStaysFadesAndDropsAToastAskedForMeanwhile) {
  ToastFixture f;
  EXPECT_FLOAT_EQ(f.y(), 350.f);
  f.toast->ShowTost("Clear waiting area!", false);
  f.world.Step(1.0);
  EXPECT_FLOAT_EQ(f.y(), -350.f);
  f.toast->ShowTost("Clean the train!", false);
  EXPECT_EQ(f.toast->m_MsgText->text, "Clear waiting area!") << "dropped, not queued";
  // 3.5 s after the first call: the fade has begun but the message still counts as live.
  f.world.Step(2.5);
  EXPECT_TRUE(f.toast->isMsgLive);
  EXPECT_LT(f.toast->m_CanvasGroup->alpha, 1.f);
  f.world.Step(0.55);  // 4 s from the start: the fade is over
  EXPECT_FALSE(f.toast->isMsgLive);
  EXPECT_FLOAT_EQ(f.y(), 350.f);
  // The same request that was dropped at 1 s is accepted now that isMsgLive is false. Passing
  // false as the second argument selects m_NagativeColor.
  f.toast->ShowTost("Clean the train!", false);
  EXPECT_EQ(f.toast->m_MsgText->text, "Clean the train!");
  EXPECT_EQ(f.toast->m_MsgText->color, f.toast->m_NagativeColor);
}

TEST(ProximityPopup, GrowsAsThePlayerComesNear) {
  wstest::World world;
  ws::Scene& s = world.scene();
  ws::GameObject* zone = s.CreateObject("zone");
  auto* box = zone->AddComponent<ws::SphereCollider>();
  box->isTrigger = true;
  box->radius = 5.f;
  auto* popup = zone->AddComponent<ZoomInoutPopup>();
  popup->PopUp = s.CreateObject("popup")->ref();
  popup->MaxScale = 2.f;
  ws::GameObject* player = &PlayerController::Instance()->gameObject();
  player->AddComponent<ws::CharacterMover>();
  // Inside the 5-unit trigger. The expected scale is 1, not the 0.6 that a straight fall-off from
  // centre to edge would give with MaxScale 2. The later move to 10 is outside the trigger and
  // must shrink the popup to 0.
  player->transform().SetPosition({3.5f, 0.f, 0.f});
  world.Step(0.1);
  EXPECT_NEAR(popup->PopUp->transform().localScale().x, 1.f, 1e-4f) << "half of MaxScale at 3.5";
  player->transform().SetPosition({10.f, 0.f, 0.f});
  world.Step(0.1);
  EXPECT_FLOAT_EQ(popup->PopUp->transform().localScale().x, 0.f);
}

TEST(UvScroller, ADisabledScrollerShowsTheFirstOffsetAndResumesFromItsOwn) {
  wstest::World world;
  auto* scroller = world.scene().CreateObject("belt")->AddComponent<UvScroller>();
  scroller->targetMaterial = ws::MakeMaterial({1, 1, 1, 1});
  // A starting offset other than zero lets the test tell a return to the first offset from a reset
  // to zero.
  scroller->targetMaterial->texture_offset = {0.5f, 0.f};
  scroller->speedX = 1.f;
  world.Step(1.0);
  // The distance scrolled is read back rather than assumed, because the resume check below is far
  // tighter (1e-4) than the 0.05 allowed here.
  float moved = scroller->targetMaterial->texture_offset.x;
  EXPECT_NEAR(moved, 1.5f, 0.05f);
  scroller->SetEnabled(false);
  world.Step(1.0);
  EXPECT_FLOAT_EQ(scroller->targetMaterial->texture_offset.x, 0.5f);
  scroller->SetEnabled(true);
  world.Frames(1);
  // One frame at speed 1 adds 1/60 to the offset reached before disabling, about 1.517. Had the
  // scroller resumed from the first offset, this would read about 0.517; had it counted the
  // disabled second, about 2.517.
  EXPECT_NEAR(scroller->targetMaterial->texture_offset.x, moved + 1.f / 60.f, 1e-4f);
}

}  // namespace
