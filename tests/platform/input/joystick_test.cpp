// The on-screen joystick driven by pointer events, as a player's finger (or the bot) drives it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/VariableJoystick.h"
#include "platform/ui/UiFixture.h"

namespace {

using ws::Input;
using ws::Vec2;
using ws::VariableJoystick;
using wstest::UiBox;

// Sends presses, drags and releases through Input, runs a frame after them, and checks the axes
// the joystick reports and where its background and handle end up. The fixture lays out a HUD
// button, a joystick area over the whole canvas, and a background with a handle inside it. Test
// points are in canvas units, and Px converts them to the window pixels Input takes. Pointer, key
// and stick state is shared through Input, so a scenario has to release or reset what it pressed
// before the next one starts.
constexpr Vec2 kWindow{540.f, 960.f};  // half the reference width: two canvas units a pixel
constexpr Vec2 kPress{540.f, 600.f};   // canvas units, clear of the HUD
// The canvas is 1920 units high and the button hangs 50 below its top edge, 150 tall, so it spans
// y 1720 to 1870 and x 340 to 740.
constexpr Vec2 kOnHud{540.f, 1800.f};  // on the HUD button at the top

class JoystickTest : public wstest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Input::SetScreenSize(kWindow);
    ws::GameObject* canvas = wstest::MakeCanvas(scene);
    hud = wstest::MakeButton(scene, canvas,
                             UiBox{{0.5f, 1.f}, {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -50.f}, {400.f, 150.f}},
                             &hud_clicks, "Hud");
    ws::GameObject* area = wstest::MakeElement(
        scene, canvas, UiBox{{0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f}}, "Joystick");
    // Anchored to the canvas's bottom left with a centred pivot, so its centre is laid out at
    // (300, 300), which the fixed joystick test relies on.
    background = wstest::MakeImage(scene, area, UiBox{{0.f, 0.f}, {0.f, 0.f}, {0.5f, 0.5f}, {300.f, 300.f}, {300.f, 300.f}},
                                   "Background")->gameObject().ref();
    handle = wstest::MakeImage(scene, background.get(), UiBox{.size = {120.f, 120.f}}, "Handle")
                 ->gameObject().ref();
    joystick = area->AddComponent<VariableJoystick>();
    joystick->background = background;
    joystick->handle = handle;
    // A drag of 100 canvas units gives an axis of length 1, so 50 units reads as 0.5 and the dead
    // zone below covers the first 10 units.
    joystick->handleRange = 100.f;
    joystick->deadZone = 0.1f;
    Frame();  // its Start hides the background and keeps its pictures from catching touches
  }
  // The frame is what hands the queued event to the joystick, so callers can check the result
  // straight away.
  void Press(Vec2 canvas_point) {
    Input::PointerDown(Px(canvas_point));
    Frame();
  }
  void DragTo(Vec2 canvas_point) {
    Input::PointerMove(Px(canvas_point));
    Frame();
  }
  void Release(Vec2 canvas_point) {
    Input::PointerUp(Px(canvas_point));
    Frame();
  }
  Vec2 BackgroundCentre() const {
    return ws::UiLayout::RectOf(*background->GetComponent<ws::RectTransform>()).Center();
  }
  // Measured from the handle's anchor in the background, so (0, 0) is its resting place.
  Vec2 HandleOffset() const { return handle->GetComponent<ws::RectTransform>()->anchoredPosition; }

  int hud_clicks = 0;
  ws::Button* hud = nullptr;
  ws::Ref<ws::GameObject> background, handle;
  VariableJoystick* joystick = nullptr;
};

void ExpectAxes(Vec2 got, Vec2 want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
}

TEST_F(JoystickTest, DraggingFromAPressOutsideTheUiGivesTheAxes) {
  struct Case {
    std::string name;
    Vec2 drag;  // canvas units from the press
    bool snap_x, snap_y;
    Vec2 axes;
  };
  // The slant is exactly 100 long, hence (-0.6, -0.8). A drag of 8 gives 0.08, under the dead zone
  // of 0.1. Snapping turns each axis into -1, 0 or 1 by the drag's angle, so (40, 40) becomes (1,
  // 1), longer than 1, while an axis left unsnapped keeps its 0.8.
  const std::vector<Case> cases = {
      {"half way right", {50.f, 0.f}, false, false, {0.5f, 0.f}},
      {"past the rim, clamped", {0.f, 300.f}, false, false, {0.f, 1.f}},
      {"a slant", {-60.f, -80.f}, false, false, {-0.6f, -0.8f}},
      {"inside the dead zone", {8.f, 0.f}, false, false, {0.f, 0.f}},
      {"snapped near horizontal", {90.f, 30.f}, true, true, {1.f, 0.f}},
      {"snapped diagonal", {40.f, 40.f}, true, true, {1.f, 1.f}},
      {"only x snapped, near vertical", {10.f, 80.f}, true, false, {0.f, 0.8f}},
  };
  for (const Case& c : cases) {
    joystick->snapX = c.snap_x;
    joystick->snapY = c.snap_y;
    Press(kPress);
    EXPECT_TRUE(joystick->held()) << c.name;
    EXPECT_TRUE(background->activeSelf()) << c.name << ": shown where the press began";
    ExpectAxes(BackgroundCentre(), kPress, c.name + ": background centre");
    DragTo(kPress + c.drag);
    ExpectAxes(joystick->Direction(), c.axes, c.name);
    EXPECT_FLOAT_EQ(joystick->Horizontal(), c.axes.x) << c.name;
    // The handle shows the raw drag, capped at the range: it moves 8 units inside the dead zone
    // although the axes stay zero, and snapping does not shift it.
    float reach = glm::length(c.drag) > 100.f ? 100.f : glm::length(c.drag);
    EXPECT_NEAR(glm::length(HandleOffset()), reach, 1e-3f) << c.name << ": the handle follows";
    Release(kPress + c.drag);
    ExpectAxes(joystick->Direction(), {0.f, 0.f}, c.name + ": released");
    EXPECT_FALSE(background->activeSelf()) << c.name << ": hidden when released";
    EXPECT_EQ(HandleOffset(), Vec2(0.f, 0.f)) << c.name;
  }
}

TEST_F(JoystickTest, APressThatBeginsOverTheUiMovesNothing) {
  Press(kOnHud);
  // Sliding off the button onto free canvas does not start the joystick; where the press began
  // decides.
  DragTo(kPress);
  EXPECT_FALSE(joystick->held());
  ExpectAxes(joystick->Direction(), {0.f, 0.f}, "press began on the HUD");
  EXPECT_FALSE(background->activeSelf());
  Release(kOnHud);

  // A second finger does not steal the joystick or let it go.
  Press(kPress);
  // The second finger goes down and up with no frame between, so both events arrive together with
  // the first finger's drag.
  Input::PointerDown(Px(kPress + Vec2(0.f, 50.f)), 1);
  Input::PointerUp(Px(kPress + Vec2(0.f, 50.f)), 1);
  DragTo(kPress + Vec2(50.f, 0.f));
  ExpectAxes(joystick->Direction(), {0.5f, 0.f}, "first finger keeps it");
  Input::Reset();  // the finger vanished without a release
  Frame();
  EXPECT_FALSE(joystick->held());
}

TEST_F(JoystickTest, FixedAndDynamicBackgrounds) {
  const Vec2 laid_out{300.f, 300.f};
  joystick->joystickType = VariableJoystick::JoystickType::Fixed;
  // 50 units right of the laid out centre, so the press alone gives 0.5 before any drag.
  Press({350.f, 300.f});
  ExpectAxes(joystick->Direction(), {0.5f, 0.f}, "fixed: measured from where it was laid out");
  ExpectAxes(BackgroundCentre(), laid_out, "fixed: does not move");
  Release({350.f, 300.f});

  joystick->joystickType = VariableJoystick::JoystickType::Dynamic;
  Press(kPress);
  // 300 units is 200 past the range, and the background's centre moves by that excess.
  DragTo(kPress + Vec2(300.f, 0.f));
  ExpectAxes(BackgroundCentre(), kPress + Vec2(200.f, 0.f), "dynamic: dragged along to the rim");
  // The finger is now 100 left of the moved centre, a full -1, though still right of where it
  // first pressed.
  DragTo(kPress + Vec2(100.f, 0.f));
  ExpectAxes(joystick->Direction(), {-1.f, 0.f}, "dynamic: measured from the new centre");
  Release(kPress);
}

TEST_F(JoystickTest, KeysAndTheTouchMeetAsTheLongerVector) {
  Press(kPress);
  DragTo(kPress + Vec2(30.f, 0.f));
  Input::SetKey(ws::Key::kW, true);
  // The drag is 0.3 long and W is 1, so W's vector is taken whole; a sum would have kept 0.3 on x.
  // No frame runs after the key changes, so Direction reads keys when it is called.
  ExpectAxes(joystick->Direction(), {0.f, 1.f}, "W is longer than a small drag");
  Release(kPress);
  ExpectAxes(joystick->Direction(), {0.f, 1.f}, "W alone");
  Input::SetKey(ws::Key::kW, false);
  Input::SetStick({0.05f, 0.f});
  ExpectAxes(joystick->Direction(), {0.f, 0.f}, "stick drift inside the dead zone");
}

TEST_F(JoystickTest, AReaderUpdatedBeforeTheJoystickSeesThisFramesTouch) {
  struct Reader : ws::Component {
    VariableJoystick* joystick = nullptr;
    Vec2 seen{0.f};
    void Update() override { seen = joystick->Direction(); }
  };
  // Made first in a new scene, so it updates before the joystick.
  ws::Scene own;
  auto* reader = own.CreateObject("Player")->AddComponent<Reader>();
  auto* stick = own.CreateObject("Joystick")->AddComponent<VariableJoystick>();
  stick->handleRange = 100.f;
  // Must be set before the first frame, since Reader's Update follows this pointer unchecked.
  reader->joystick = stick;
  ws::UiInput::RunFrame(own, ws::kHeadlessFrame);
  // Press and move are both queued before a single frame, which has to apply them before the
  // components update; otherwise the reader, updated first, would still see zero.
  Input::PointerDown(Px(kPress));
  Input::PointerMove(Px(kPress + Vec2(-50.f, 0.f)));
  ws::UiInput::RunFrame(own, ws::kHeadlessFrame);
  ExpectAxes(reader->seen, {-0.5f, 0.f}, "read in the frame of the touch");
}

}  // namespace
