// Touches on the UI: the pointer-over-UI test and button clicks from pointer events.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"

namespace {

using ws::GameObject;
using ws::Input;
using ws::UiInput;
using ws::Vec2;
using wstest::UiBox;

// Feeds pointer events into small UI scenes and checks which element catches a touch and when a
// press and a release add up to a click. BuildPanel makes the shared tree, and the fixture copies
// the resulting pointers into its own PanelParts base, so tests name canvas, screen, group and
// panel directly. Canvas points pass through Px to become window pixels before they reach Input or
// UiInput. Events are fed first and a frame is run after them; click counts are read once that
// frame has handled the events.
constexpr Vec2 kCentre{540.f, 960.f};       // canvas units on the default window
constexpr Vec2 kOffPanel{100.f, 100.f};     // well away from a centred 200-unit panel

// A full-screen screen with a canvas group and a centred 200-unit panel image on it.
struct PanelParts {
  GameObject* canvas = nullptr;
  GameObject* screen = nullptr;
  ws::CanvasGroup* group = nullptr;
  ws::Image* panel = nullptr;
};

// The screen's anchors span the canvas with no size delta, so it fills it, while the panel covers
// 440 to 640 across and 860 to 1060 up on the default window. The group sits on the screen, so its
// settings reach the panel by inheritance. The returned pointers refer to objects in the given
// scene and must not outlive it.
PanelParts BuildPanel(ws::Scene& scene) {
  PanelParts p;
  p.canvas = wstest::MakeCanvas(scene);
  p.screen = wstest::MakeElement(
      scene, p.canvas, UiBox{{0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f}}, "Screen");
  p.group = p.screen->AddComponent<ws::CanvasGroup>();
  p.panel = wstest::MakeImage(scene, p.screen, UiBox{.size = {200.f, 200.f}}, "Panel");
  return p;
}

class UiInputTest : public wstest::UiTest, public PanelParts {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Assigns only the PanelParts base of this object; the fixture's scene and the state set by
    // the base setup stay as they are.
    static_cast<PanelParts&>(*this) = BuildPanel(scene);
  }
  bool OverUi(Vec2 canvas_point) const { return UiInput::IsPointerOverUI(scene, Px(canvas_point)); }
};

TEST_F(UiInputTest, PointerOverUiFollowsWhatCatchesTouches) {
  struct Case {
    std::string name;
    // Edits a freshly built panel before the two pointer checks; an empty body tests the panel as
    // built.
    std::function<void(PanelParts&)> change;
    bool over_centre;
  };
  const std::vector<Case> cases = {
      {"a plain image", [](PanelParts&) {}, true},
      {"a clear image still catches touches", [](PanelParts& t) { t.panel->color.a = 0.f; }, true},
      {"its screen faded out", [](PanelParts& t) { t.group->alpha = 0.f; }, false},
      {"its screen not blocking", [](PanelParts& t) { t.group->blocksRaycasts = false; }, false},
      {"a non-interactable screen still blocks", [](PanelParts& t) { t.group->interactable = false; }, true},
      {"the panel inactive", [](PanelParts& t) { t.panel->gameObject().SetActive(false); }, false},
      {"the image disabled", [](PanelParts& t) { t.panel->SetEnabled(false); }, false},
      {"not a raycast target", [](PanelParts& t) { t.panel->raycastTarget = false; }, false},
      {"shrunk to nothing by a scale tween",
       [](PanelParts& t) { t.panel->transform().SetLocalScale(ws::Vec3(0.f)); }, false},
      {"a label alone lets touches through",
       [](PanelParts& t) {
         // With the image out of the hit test, the label is the one thing left on the panel that
         // could catch the touch.
         t.panel->raycastTarget = false;
         t.panel->gameObject().AddComponent<ws::Text>();
       },
       false},
      {"a label on a button catches them",
       [](PanelParts& t) {
         t.panel->raycastTarget = false;
         t.panel->gameObject().AddComponent<ws::Text>();
         t.panel->gameObject().AddComponent<ws::Button>();
       },
       true},
      {"a world canvas never catches touches",
       [](PanelParts& t) {
         t.canvas->GetComponent<ws::Canvas>()->renderMode = ws::Canvas::Mode::kWorldSpace;
       },
       false},
  };
  for (const Case& c : cases) {
    // A new scene for each case keeps one change from leaking into the next. The fixture's own
    // panel plays no part here.
    ws::Scene fresh;
    PanelParts parts = BuildPanel(fresh);
    c.change(parts);
    EXPECT_EQ(UiInput::IsPointerOverUI(fresh, Px(kCentre)), c.over_centre) << c.name;
    // The full-screen element covers this point too, but it has no graphic, so it must not count
    // as UI.
    EXPECT_FALSE(UiInput::IsPointerOverUI(fresh, Px(kOffPanel))) << c.name << ": off the panel";
  }
}

TEST_F(UiInputTest, RotatedElementsAreHitExactly) {
  panel->GetComponent<ws::RectTransform>()->sizeDelta = {400.f, 40.f};
  // The bar reaches 200 units each way along its length and 20 across. An offset of 100, 100 lies
  // 141 units along it, so it hits; 100, -100 lies 141 units across it, so it misses, although the
  // upright box around the bar reaches about 156 units each way.
  panel->GetComponent<ws::RectTransform>()->rotation = 45.f;
  EXPECT_TRUE(OverUi(kCentre + Vec2(100.f, 100.f)));   // along the turned bar
  EXPECT_FALSE(OverUi(kCentre + Vec2(100.f, -100.f)));  // inside its box, outside the bar
}

TEST_F(UiInputTest, AClickNeedsPressAndReleaseOnTheSameButton) {
  int a = 0, b = 0;
  ws::Button* left = wstest::MakeButton(scene, screen, UiBox{.position = {-300.f, 0.f}}, &a, "A");
  wstest::MakeButton(scene, screen, UiBox{.position = {300.f, 0.f}}, &b, "B");
  // The buttons span 190 to 290 and 790 to 890 across, clear of the panel's 440 to 640, so nothing
  // overlaps the touch points.
  const Vec2 on_a = kCentre + Vec2(-300.f, 0.f), on_b = kCentre + Vec2(300.f, 0.f);

  Tap(on_a);
  EXPECT_EQ(a, 1);
  EXPECT_FALSE(left->isPressed);

  // Pressed, then a frame held: shown pressed, not clicked yet.
  Input::PointerDown(Px(on_a));
  Frame();
  EXPECT_TRUE(left->isPressed);
  EXPECT_EQ(a, 1);
  Input::PointerMove(Px(on_b));
  Input::PointerUp(Px(on_b));  // slid off onto B
  Frame();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);

  // Here the press lands on B but the release finds no element, so there is no button for the two
  // to share.
  Input::PointerDown(Px(on_b));
  Frame();
  Input::PointerUp(Px(kOffPanel));  // released on nothing
  Frame();
  EXPECT_EQ(b, 0);

  // A quick tap fed between two frames still clicks once.
  Input::PointerDown(Px(on_b));
  Input::PointerUp(Px(on_b));
  Frame();
  // A second frame would raise the count to 2 if the tap were handled again.
  Frame();
  EXPECT_EQ(b, 1);
}

TEST_F(UiInputTest, TheTopmostElementTakesTheTouch) {
  int under = 0, over = 0, high = 0;
  wstest::MakeButton(scene, screen, UiBox{}, &under, "Under");
  // Both buttons fill the same box over the panel, so only sibling order separates them, and the
  // later sibling is on top.
  ws::Button* on_top = wstest::MakeButton(scene, screen, UiBox{}, &over, "Over");
  Tap(kCentre);
  EXPECT_EQ(under, 0);
  EXPECT_EQ(over, 1);

  // A non-interactable button on top swallows the touch; the one below gets nothing.
  on_top->interactable = false;
  Tap(kCentre);
  EXPECT_EQ(under, 0);
  EXPECT_EQ(over, 1);

  // The sorting order decides between canvases, not the order they were made in.
  GameObject* popup = wstest::MakeCanvas(scene, 5, "Popup");
  wstest::MakeButton(scene, popup, UiBox{}, &high, "High");
  // Made last but with order 1 against the popup's 5, so picking by creation order would click Low
  // instead of High.
  GameObject* hud = wstest::MakeCanvas(scene, 1, "Hud");
  int low = 0;
  wstest::MakeButton(scene, hud, UiBox{}, &low, "Low");
  Tap(kCentre);
  EXPECT_EQ(high, 1);
  EXPECT_EQ(low, 0);
}

TEST_F(UiInputTest, NonInteractableButtonsAndGroupsDoNotClick) {
  int clicks = 0;
  ws::Button* button = wstest::MakeButton(scene, screen, UiBox{}, &clicks);
  button->interactable = false;
  Tap(kCentre);
  button->Click();  // the bot's way in obeys the same flag
  EXPECT_EQ(clicks, 0);

  button->interactable = true;
  // The button's own flag is on again, so only the group on its parent screen can hold the click
  // back.
  group->interactable = false;
  Tap(kCentre);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(ws::UiLayout::IsInteractable(*button));

  group->interactable = true;
  button->gameObject().SetActive(false);
  Tap(kCentre);
  EXPECT_EQ(clicks, 0);

  // The same tap now clicks, which shows that the zeros above came from the flags and not from a
  // touch that missed.
  button->gameObject().SetActive(true);
  Tap(kCentre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiInputTest, ClicksRunBeforeTheFramesUpdate) {
  struct Reader : ws::Component {
    int* clicks = nullptr;
    // Stays at -1 until the first Update, so a reader that never ran cannot pass for one that saw
    // no clicks.
    int seen = -1;
    void Update() override { seen = *clicks; }
  };
  int clicks = 0;
  wstest::MakeButton(scene, screen, UiBox{}, &clicks);
  auto* reader = scene.CreateObject("Reader")->AddComponent<Reader>();
  reader->clicks = &clicks;
  Frame();
  Input::PointerDown(Px(kCentre));
  Input::PointerUp(Px(kCentre));
  // One frame handles both events and then updates the reader; if clicks ran after Update, the
  // reader would still see 0.
  Frame();
  EXPECT_EQ(reader->seen, 1);
}

TEST_F(UiInputTest, TouchBeganOutsideUiSeesOnlyThisFramesPresses) {
  Input::PointerDown(Px(kCentre));
  EXPECT_FALSE(UiInput::TouchBeganOutsideUI(scene));
  Input::PointerUp(Px(kCentre));
  // Uses up the first press and release, so the next query sees only the press off the panel.
  Frame();
  Input::PointerDown(Px(kOffPanel));
  EXPECT_TRUE(UiInput::TouchBeganOutsideUI(scene));
  Frame();
  EXPECT_FALSE(UiInput::TouchBeganOutsideUI(scene));  // still held, but it began last frame
}

}  // namespace
