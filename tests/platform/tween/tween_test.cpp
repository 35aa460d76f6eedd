// The tween engine: timing to the frame, kills, targets that go away, loops, delays, and the
// shapes of jumps, punches, rotations, eases and typed text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Scene.h"
#include "platform/tween/TweenCurves.h"
#include "platform/tween/Tweens.h"

namespace ws {
namespace {

// Durations turn into frame counts at this rate: 1 s is 60 steps and 0.5 s is 30.
constexpr int kFramesPerSecond = 60;

// Gives each test a new scene with one object in it. The aliases further down reuse this fixture
// under other suite names, which groups the results by topic.
class TweenTest : public ::testing::Test {
 protected:
  // The order of these three members matters, because each initialiser uses the one before. The
  // reference t belongs to box, so it must not be used once box is destroyed.
  Scene scene;
  GameObject* box = scene.CreateObject("box");
  Transform& t = box->transform();
};

// A component standing in for a UI element that value tweens write into.
class Gauge : public Component {
 public:
  float fill = 0.f;
  Vec4 colour{1.f};
};

using TweenTiming = TweenTest;

TEST_F(TweenTiming, ReachesTheEndInTheLastFrameThenCompletesOnce) {
  int completed = 0;
  // Starts at a value the move from 0 to 10 can't produce, so a callback that never ran would
  // show.
  float x_at_complete = -1.f;
  tw::Move(box, Vec3(10.f, 0.f, 0.f), 1.f).Ease(Ease::Linear).OnComplete([&] {
    ++completed;
    x_at_complete = t.position().x;
  });
  // Stops at frame 59 of 60, where a linear move stands at about 9.83.
  scene.StepFrames(kFramesPerSecond - 1);
  EXPECT_LT(t.position().x, 10.f);
  EXPECT_EQ(completed, 0) << "completed a frame early";
  scene.StepFrames(1);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(x_at_complete, 10.f) << "OnComplete must see the end value already set";
  EXPECT_EQ(t.position(), Vec3(10.f, 0.f, 0.f)) << "the end value is exact";
  scene.StepFrames(10);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(scene.tweens().activeCount(), 0);
}

TEST_F(TweenTiming, DelayWaitsThenReadsTheStartWhereTheTargetThenStands) {
  int completed = 0;
  tw::Move(box, Vec3(10.f, 0.f, 0.f), 0.5f).Ease(Ease::Linear).Delay(0.5f).OnComplete([&] {
    ++completed;
  });
  scene.StepFrames(15);
  EXPECT_EQ(t.position().x, 0.f) << "moved during its delay";
  t.SetPosition(Vec3(4.f, 0.f, 0.f));  // moved by something else before the start
  // Frames 16 to 30 finish the delay and frames 31 to 45 play half of the move, so x = 4 + (10 -
  // 4) / 2 = 7. A start read when the tween was made would give 5.
  scene.StepFrames(15 + 15);
  EXPECT_NEAR(t.position().x, 7.f, 1e-4f) << "halfway from where it stood at the start";
  EXPECT_EQ(completed, 0);
  scene.StepFrames(14);
  EXPECT_EQ(completed, 0);
  scene.StepFrames(1);
  EXPECT_EQ(completed, 1) << "delay 0.5 s + duration 0.5 s = 60 frames";
  EXPECT_EQ(t.position().x, 10.f);
}

TEST_F(TweenTiming, CountedLoopsRestartAtTheStartAndForeverNeverCompletes) {
  int completed = 0;
  Gauge* g = box->AddComponent<Gauge>();
  tw::Value(g, 0.f, 1.f, 0.5f, [&](float v) { g->fill = v; })
      .Ease(Ease::Linear)
      .Loops(3)
      .OnComplete([&] { ++completed; });
  scene.StepFrames(45);  // 1.5 loops
  EXPECT_NEAR(g->fill, 0.5f, 1e-4f) << "the second loop restarts at the start value";
  // Brings the total to 89 frames. Three loops of 30 frames end on frame 90, so the tween must
  // still be running here.
  scene.StepFrames(44);
  EXPECT_EQ(completed, 0);
  scene.StepFrames(1);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(g->fill, 1.f);

  float forever = 0.f;
  int never = 0;
  // This tween has no target object, so nothing but a kill or the end of the scene would stop it.
  // Its callbacks refer to locals, so the scene must not be stepped after the body ends.
  tw::Value(0.f, 1.f, 0.5f, [&](float v) { forever = v; })
      .Ease(Ease::Linear)
      .Loops(kLoopForever)
      .OnComplete([&] { ++never; });
  // 615 frames are 20.5 loops of 30, which leaves the value halfway through a loop.
  scene.StepFrames(10 * kFramesPerSecond + 15);
  EXPECT_NEAR(forever, 0.5f, 1e-3f);
  EXPECT_EQ(never, 0);
  EXPECT_EQ(scene.tweens().activeCount(), 1);
}

TEST_F(TweenTiming, YoyoLoopsPlayEveryOtherLoopBackwards) {
  float v = -1.f;
  tw::Value(0.f, 1.f, 0.5f, [&](float x) { v = x; }).Ease(Ease::Linear).Loops(2, LoopType::Yoyo);
  // Frame 45 is halfway through the second loop, which runs from 1 back to 0. Frame 60 then ends
  // it at exactly 0.
  scene.StepFrames(30 + 15);
  EXPECT_NEAR(v, 0.5f, 1e-4f);
  scene.StepFrames(15);
  EXPECT_EQ(v, 0.f) << "an even number of yoyo loops ends back at the start";
}

TEST_F(TweenTiming, UnscaledTweensRunWhileGameTimeStands) {
  float scaled = 0.f, unscaled = 0.f;
  tw::Value(0.f, 1.f, 1.f, [&](float v) { scaled = v; });
  tw::Value(0.f, 1.f, 1.f, [&](float v) { unscaled = v; }).Unscaled();
  // Set after both tweens were made, so the time scale has to be applied as they run and not when
  // they are created.
  scene.clock().time_scale = 0.f;
  scene.StepFrames(kFramesPerSecond);
  EXPECT_EQ(scaled, 0.f);
  EXPECT_EQ(unscaled, 1.f);
}

// The first three tweens last one frame each, so all of them reach their end in the first step.
// They must be made in this order: the first one's OnComplete has to run before the engine gets to
// id 7.
TEST_F(TweenTiming, TweensMadeByCallbacksStartNextFrameAndCallbacksMayKill) {
  float chained = -1.f;
  tw::Value(0.f, 1.f, 1.f / kFramesPerSecond, [](float) {}).OnComplete([&] {
    // Made during frame 1, this tween takes its first step in frame 2 and shows 0.5 there, then
    // reaches 1 in frame 3. Until then chained keeps its -1.
    tw::Value(0.f, 1.f, 2.f / kFramesPerSecond, [&](float v) { chained = v; }).Ease(Ease::Linear);
    tw::KillTweens(7);  // kills a tween the engine has yet to reach this frame
  });
  // Both killed tweens add to this one counter, so a zero proves that neither completed.
  int killed_completed = 0;
  tw::Value(0.f, 1.f, 1.f / kFramesPerSecond, [](float) {}).Id(7).OnComplete([&] {
    ++killed_completed;
  });
  // Killed by its own last update: the kill wins over the completion.
  tw::Value(0.f, 1.f, 1.f / kFramesPerSecond, [](float) {})
      .Id(5)
      .OnUpdate([] { tw::KillTweens(5); })
      .OnComplete([&] { ++killed_completed; });
  scene.StepFrames(1);
  EXPECT_EQ(chained, -1.f) << "a tween made during the tween step ran in the same frame";
  EXPECT_EQ(killed_completed, 0);
  scene.StepFrames(1);
  EXPECT_NEAR(chained, 0.5f, 1e-5f);
  scene.StepFrames(1);
  EXPECT_EQ(chained, 1.f);
}

using TweenKill = TweenTest;

TEST_F(TweenKill, ByIdStopsWhereItStandsWithoutOnComplete) {
  int completed = 0;
  tw::Scale(box, 2.f, 1.f).Id(4343).OnComplete([&] { ++completed; });
  tw::Move(box, Vec3(1.f), 1.f).Id(9).OnComplete([&] { ++completed; });
  scene.StepFrames(30);
  EXPECT_TRUE(tw::IsTweening(4343));
  // Takes whatever scale the default ease has reached by frame 30. The later check compares with
  // this value, so it doesn't depend on the shape of the ease.
  Vec3 halfway = t.localScale();
  tw::KillTweens(4343);
  EXPECT_FALSE(tw::IsTweening(4343));
  EXPECT_TRUE(tw::IsTweening(9)) << "a kill by id reached another id";
  // Runs to frame 90, well past the 60 frames both tweens would need. If the killed one were still
  // alive, the counter would read 2.
  scene.StepFrames(60);
  EXPECT_EQ(t.localScale(), halfway);
  EXPECT_EQ(completed, 1) << "only the tween with id 9 completes";
}

TEST_F(TweenKill, ByTargetAndByHandle) {
  GameObject* other = scene.CreateObject("other");
  int completed = 0;
  tw::Move(box, Vec3(1.f), 1.f).OnComplete([&] { ++completed; });
  tw::Scale(box, 3.f, 1.f).OnComplete([&] { ++completed; });
  TweenHandle handle = tw::Move(other, Vec3(1.f), 1.f).OnComplete([&] { ++completed; }).handle();
  // Ends both tweens on box in one call. The one on the other object must stay active, which the
  // handle confirms.
  tw::KillTweensOf(box);
  EXPECT_TRUE(handle.active());
  handle.Kill();
  EXPECT_FALSE(handle.active());
  scene.StepFrames(90);
  EXPECT_EQ(completed, 0);
  // Every kill came before the first step, so box must not have moved at all.
  EXPECT_EQ(t.position(), Vec3(0.f));
  // The slot is reused; the old handle must not reach the new tween.
  tw::Move(other, Vec3(2.f), 1.f);
  EXPECT_FALSE(handle.active());
  // Killing through the stale handle must have no effect, so the new tween is still counted below.
  handle.Kill();
  EXPECT_EQ(scene.tweens().activeCount(), 1);
}

TEST_F(TweenKill, DestroyedTargetsEndQuietly) {
  int completed = 0, updates = 0;
  Gauge* g = box->AddComponent<Gauge>();
  tw::Jump(box, Vec3(5.f, 0.f, 0.f), 1.f, 1, 1.f).OnComplete([&] { ++completed; });
  // The getter and setter hold a raw pointer to the component. Once box is destroyed the engine
  // must stop calling them, or they would use a dead object.
  tw::To<float>(
        g, [g] { return g->fill; }, [g, &updates](float v) {
          g->fill = v;
          ++updates;
        },
        1.f, 1.f)
      .OnComplete([&] { ++completed; });
  scene.StepFrames(10);
  int updates_before = updates;
  scene.Destroy(box);
  scene.StepFrames(60);
  EXPECT_EQ(completed, 0);
  // One more write after Destroy is accepted, but not a second.
  EXPECT_LE(updates, updates_before + 1) << "a value tween kept writing into a destroyed target";
  EXPECT_EQ(scene.tweens().activeCount(), 0);
}

using TweenShapes = TweenTest;

TEST_F(TweenShapes, JumpRisesToItsHeightAboveTheLineAndLandsOnTheEnd) {
  t.SetPosition(Vec3(0.f, 1.f, 0.f));
  const Vec3 end(6.f, 3.f, -2.f);
  float peak_above_line = 0.f;
  tw::Jump(box, end, 2.f, 1, 1.f).Ease(Ease::Linear).OnUpdate([&] {
    Vec3 p = t.position();
    // Height of the straight line from y = 1 to y = 3, with x / 6 as the progress. At x = 3 the
    // line is at 2, and the arc adds its full 2 to reach y = 4.
    float line_y = 1.f + (3.f - 1.f) * (p.x / 6.f);
    peak_above_line = std::max(peak_above_line, p.y - line_y);
    EXPECT_NEAR(p.z, -2.f * p.x / 6.f, 1e-4f) << "left the straight line seen from above";
  });
  scene.StepFrames(kFramesPerSecond);
  EXPECT_EQ(t.position(), end);
  EXPECT_NEAR(peak_above_line, 2.f, 0.01f);
}

TEST_F(TweenShapes, JumpArcsTouchTheLineBetweenJumps) {
  // Two jumps split the progress in half: the peaks are at 0.25 and 0.75, and the landings at 0.5
  // and 1. The last landing is checked exactly, since an object must not end slightly above its
  // target.
  const float heights[] = {JumpArcHeight(0.25f, 2.f, 2), JumpArcHeight(0.5f, 2.f, 2),
                           JumpArcHeight(0.75f, 2.f, 2), JumpArcHeight(1.f, 2.f, 2)};
  EXPECT_FLOAT_EQ(heights[0], 2.f);
  EXPECT_NEAR(heights[1], 0.f, 1e-5f);
  EXPECT_FLOAT_EQ(heights[2], 2.f);
  EXPECT_EQ(heights[3], 0.f);
}

TEST_F(TweenShapes, PunchSwingsAboutTheStartAndEndsExactlyThere) {
  struct Case {
    int vibrato;
    float elasticity;
    bool swings_back_past_start;
  };
  // The punch swings below the start in the first case alone. Zero elasticity keeps it on the
  // punched side, and a vibrato of 1 doesn't swing back even at full elasticity.
  const Case cases[] = {{10, 1.f, true}, {10, 0.f, false}, {1, 1.f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("vibrato " + std::to_string(c.vibrato) + " elasticity " +
                 std::to_string(c.elasticity));
    const Vec3 start(0.f, 2.f, 0.f);
    t.SetLocalPosition(start);
    float highest = 2.f, lowest = 2.f;
    tw::PunchPosition(box, Vec3(0.f, 0.5f, 0.f), 1.f, c.vibrato, c.elasticity).OnUpdate([&] {
      highest = std::max(highest, t.localPosition().y);
      lowest = std::min(lowest, t.localPosition().y);
    });
    // Runs the punch to its end within this pass, because its callback refers to highest and
    // lowest, which go out of scope with the loop body.
    scene.StepFrames(kFramesPerSecond);
    EXPECT_EQ(t.localPosition(), start);
    // The peak is 2 + 0.5. It is sampled once a frame, so the tolerance allows for a peak that
    // falls between two frames.
    EXPECT_NEAR(highest, 2.5f, 0.02f);
    // Compares two truth values. The margin of 0.001 keeps rounding near the start from counting
    // as a swing.
    EXPECT_EQ(lowest < 2.f - 1e-3f, c.swings_back_past_start) << "lowest " << lowest;
  }
}

TEST_F(TweenShapes, PunchScaleReturnsToTheStartScale) {
  t.SetLocalScale(Vec3(0.72f));
  tw::PunchScale(box, Vec3(0.23f), 0.1f, 10, 1.f);
  // The punch lasts 0.1 s, or 6 frames. Halfway it must still be above the start scale, and on
  // frame 6 it must be back at exactly 0.72.
  scene.StepFrames(3);
  EXPECT_GT(t.localScale().x, 0.72f);
  scene.StepFrames(3);
  EXPECT_EQ(t.localScale(), Vec3(0.72f));
}

TEST_F(TweenShapes, RotationsTurnTheShortestWay) {
  t.SetEulerAngles(Vec3(0.f, 350.f, 0.f));
  tw::Rotate(box, Vec3(0.f, 10.f, 0.f), 1.f).Ease(Ease::Linear);
  scene.StepFrames(30);
  // From 350 to 10 the short way is 20 degrees through 0, while the long way passes 180.
  // DeltaAngle measures around the circle, so 359.99 also counts as close to 0.
  EXPECT_NEAR(DeltaAngle(t.eulerAngles().y, 0.f), 0.f, 0.1f) << "went the long way round";
  scene.StepFrames(30);
  EXPECT_LT(Angle(t.rotation(), Euler(0.f, 10.f, 0.f)), 1e-3f);

  GameObject* child = scene.CreateObject("child", &t);
  child->transform().SetLocalEulerAngles(Vec3(0.f, 0.f, 80.f));
  // From 80 to -80 is 160 degrees through 0. Since -80 is the same turn as 280, blending the plain
  // numbers 80 and 280 would pass through 180 instead.
  tw::LocalRotate(child, Vec3(0.f, 0.f, -80.f), 1.f).Ease(Ease::Linear);
  scene.StepFrames(30);
  EXPECT_NEAR(DeltaAngle(child->transform().localEulerAngles().z, 0.f), 0.f, 0.1f)
      << "turned through 180 instead of through 0";
}

TEST_F(TweenShapes, AxisMovesLeaveTheOtherAxesToOthers) {
  tw::LocalMoveX(box, 3.f, 1.f).Ease(Ease::Linear);
  scene.StepFrames(30);
  t.SetLocalPosition(Vec3(t.localPosition().x, 5.f, 0.f));  // something else lifts it
  // The tween must write x alone. If it wrote the whole position it had read at its start, y would
  // drop from 5 back to 0.
  scene.StepFrames(30);
  EXPECT_EQ(t.localPosition(), Vec3(3.f, 5.f, 0.f));
}

TEST_F(TweenShapes, ValueTweensCarryColours) {
  Gauge* g = box->AddComponent<Gauge>();
  tw::To<Vec4>(
      g, [g] { return g->colour; }, [g](Vec4 c) { g->colour = c; }, Vec4(1.f, 1.f, 1.f, 0.f),
      0.6f)
      .Ease(Ease::InSine);
  scene.StepWithoutInput(0.6);
  EXPECT_EQ(g->colour, Vec4(1.f, 1.f, 1.f, 0.f));
}

TEST(TweenEase, EndpointsAndMidpoints) {
  struct Case {
    Ease ease;
    float mid;
  };
  // Midpoints follow from the usual formulas: OutQuad gives 1 - 0.5 * 0.5 = 0.75 and OutExpo gives
  // 1 - 2^-5 = 0.96875. InBounce mirrors OutBounce, so 0.234375 and 0.765625 add up to 1.
  const Case cases[] = {
      {Ease::Linear, 0.5f},        {Ease::InSine, 1.f - std::sqrt(0.5f)},
      {Ease::InOutSine, 0.5f},     {Ease::OutQuad, 0.75f},
      {Ease::InOutQuad, 0.5f},     {Ease::InCubic, 0.125f},
      {Ease::OutExpo, 0.96875f},   {Ease::InBounce, 0.234375f},
      {Ease::OutBounce, 0.765625f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_EQ(EaseValue(c.ease, 0.f), 0.f);
    // Must be exact, because tweens promise an exact end value. The plain OutExpo formula would
    // stop at 1 - 2^-10, about 0.999.
    EXPECT_EQ(EaseValue(c.ease, 1.f), 1.f);
    EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.mid, 1e-5f);
  }
  // Progress beyond 1 is held at the end value.
  EXPECT_EQ(EaseValue(Ease::OutBounce, 2.f), 1.f);
  EXPECT_EQ(EaseFromName("OutBounce"), Ease::OutBounce);
  EXPECT_FALSE(EaseFromName("Wobble").has_value());
}

using TweenText = TweenTest;

TEST_F(TweenText, TypesLetterByLetterAndLoopsFromNothing) {
  std::vector<std::string> shown;
  tw::Text(box, [&](const std::string& s) { shown.push_back(s); }, "Loading...", 2.f)
      .Ease(Ease::Linear)
      .Loops(kLoopForever);
  // Ten characters in 120 frames make one every 12 frames, so frame 60 shows five.
  scene.StepFrames(kFramesPerSecond);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), "Loadi");
  // Frame 119 stands at about 9.9 characters and must already show all ten, so the count is
  // rounded and not cut down.
  scene.StepFrames(kFramesPerSecond - 1);
  EXPECT_EQ(shown.back(), "Loading...");
  scene.StepFrames(1);
  EXPECT_EQ(shown.back(), "") << "the next loop starts typing again from nothing";
  // Twelve covers an empty text, the ten growing ones and the empty text of the next loop. Setting
  // the label on every frame would give 120.
  EXPECT_LE(shown.size(), 12u) << "the label was set on frames where no letter changed";
}

TEST_F(TweenText, TagsAppearWholeAndLettersAreNotSplit) {
  std::string text;
  // Tags don't count as letters, so there are three letters in 3 s, one each second. The first
  // takes two bytes in UTF-8 and must appear whole, together with its closing tag.
  tw::Text(box, [&](const std::string& s) { text = s; }, "<b>é</b>ab", 3.f).Ease(Ease::Linear);
  scene.StepFrames(kFramesPerSecond);
  EXPECT_EQ(text, "<b>é</b>");
  scene.StepFrames(2 * kFramesPerSecond);
  EXPECT_EQ(text, "<b>é</b>ab");
}

}  // namespace
}  // namespace ws
