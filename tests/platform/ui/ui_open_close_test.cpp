// The UI open/close tween: timing, poses and the fade of an element and its children.
#include <gtest/gtest.h>

#include "platform/ui/Text.h"
#include "platform/ui/UIOpenClose.h"
#include "platform/ui/UiFixture.h"

namespace {

using ws::Vec2;
using wstest::UiBox;

// Steps an open/close tween frame by frame and checks its element's pose and alpha at chosen
// moments. The fixture puts one element on a canvas, and MakeTween gives it a move from 500 units
// below its resting place. Open and Close start a run that the Frame calls carry forward, so times
// are counted in frames: 0.2 s is 12.
constexpr int kFramesPerSecond = 60;

class UiOpenCloseTest : public wstest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ws::GameObject* canvas = wstest::MakeCanvas(scene);
    element = wstest::MakeElement(scene, canvas, UiBox{});
    rect = element->GetComponent<ws::RectTransform>();
  }
  ws::UIOpenClose* MakeTween(float duration, float delay) {
    auto* t = element->AddComponent<ws::UIOpenClose>();
    t->duration = duration;
    t->delay = delay;
    t->ease = ws::Ease::Linear;
    t->animatePosition = true;
    t->startPosition = {0.f, -500.f};
    t->endPosition = {0.f, 0.f};
    // Comes last because it poses the element from the fields set above.
    t->SetToStart();
    return t;
  }
  ws::GameObject* element = nullptr;
  ws::RectTransform* rect = nullptr;
};

TEST_F(UiOpenCloseTest, OpensAfterItsDelayAndLandsOnTheEndPoseOnTime) {
  ws::UIOpenClose* t = MakeTween(0.5f, 0.2f);
  EXPECT_FLOAT_EQ(t->Duration(), 0.5f);
  EXPECT_EQ(rect->scale, Vec2(0.f, 0.f));  // scale 0 -> 1 is on by default
  t->Open();
  Frame(12);  // the delay
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, -500.f);
  Frame(15);  // half way
  // A frame moves the element about 16.7 units, so a tolerance of 1 catches a run that is one
  // frame off.
  EXPECT_NEAR(rect->anchoredPosition.y, -250.f, 1.f);
  // This reaches frame 41 of the 42 that 0.7 s takes, so the next one must finish the run.
  Frame(14);
  EXPECT_LT(t->progress(), 1.f);
  Frame(1);
  EXPECT_FLOAT_EQ(t->progress(), 1.f);
  EXPECT_EQ(rect->anchoredPosition, Vec2(0.f, 0.f));
  EXPECT_EQ(rect->scale, Vec2(1.f, 1.f));
  EXPECT_FALSE(t->playing());
}

TEST_F(UiOpenCloseTest, ClosesWithoutDelayInItsDurationAndFromWhereItStands) {
  ws::UIOpenClose* t = MakeTween(0.5f, 0.2f);
  t->SetToEnd();
  t->Close();
  // Stops one frame short of the 30 in 0.5 s; had the delay applied to closing, the next frame
  // could not finish it.
  Frame(kFramesPerSecond / 2 - 1);
  EXPECT_GT(t->progress(), 0.f);
  Frame(1);
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, -500.f);

  // Closing half way through an opening takes half the time, retracing the same path.
  t->delay = 0.f;
  t->ease = ws::Ease::OutQuad;
  t->Open();
  Frame(15);
  float half = rect->anchoredPosition.y;
  EXPECT_NEAR(half, -500.f * 0.25f, 5.f);  // OutQuad is three quarters there at half time
  t->Close();
  Frame(14);
  EXPECT_LT(rect->anchoredPosition.y, half);
  EXPECT_GT(rect->anchoredPosition.y, -500.f);
  Frame(1);
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, -500.f);
}

TEST_F(UiOpenCloseTest, FadesTheGroupOrEveryGraphicBelowKeepingTheirOwnAlpha) {
  ws::Image* icon = wstest::MakeImage(scene, element, UiBox{});
  icon->color.a = 0.5f;
  auto* label = wstest::MakeElement(scene, element, UiBox{})->AddComponent<ws::Text>();
  ws::UIOpenClose* t = MakeTween(0.2f, 0.f);
  t->animateFade = true;
  // MakeTween posed the element before the fade was switched on, so the start pose is set again to
  // bring the alphas to 0.
  t->SetToStart();
  EXPECT_FLOAT_EQ(icon->color.a, 0.f);
  EXPECT_FLOAT_EQ(label->color.a, 0.f);
  t->Open();
  Frame(12);
  EXPECT_FLOAT_EQ(icon->color.a, 0.5f);
  EXPECT_FLOAT_EQ(label->color.a, 1.f);

  // The group appears between two runs, so Close has to notice it rather than rely on what Open
  // found.
  auto* group = element->AddComponent<ws::CanvasGroup>();
  t->Close();
  Frame(12);
  EXPECT_FLOAT_EQ(group->alpha, 0.f);
  EXPECT_FLOAT_EQ(icon->color.a, 0.5f);  // with a group, the graphics are left alone
}

TEST_F(UiOpenCloseTest, AuthoringCommandsStopARunningTween) {
  ws::UIOpenClose* t = MakeTween(1.f, 0.f);
  t->Open();
  Frame(10);
  t->SetToStart();
  // The opening had 50 frames left, so a tween still running would have reached the end pose by
  // now.
  Frame(kFramesPerSecond);
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, -500.f);
  t->SetToEnd();
  EXPECT_EQ(rect->anchoredPosition, Vec2(0.f, 0.f));
  t->Open();  // already open: nothing to play
  EXPECT_FALSE(t->playing());
}

}  // namespace
