// Rect-transform layout on screen canvases and what canvas groups make of an element.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/UiLayout.h"
#include "platform/ui/UiFixture.h"

namespace {

using ws::GameObject;
using ws::UiRect;
using ws::Vec2;
using wstest::UiBox;

// Compares computed rectangles, points, alphas and flags with numbers worked out by hand for small
// element trees. No frame is run: the tests hand a window size straight to UiLayout, so a result
// depends on the tree and that size alone. The canvas is 1080 units wide at each size used here
// and its height follows the window's shape. Canvas rectangles count up from the bottom left,
// pixel boxes down from the top left. ExpectRect allows a thousandth of difference per number and
// names the case when one is off.
void ExpectRect(const UiRect& got, const UiRect& want, const std::string& what) {
  constexpr float kTolerance = 1e-3f;
  EXPECT_NEAR(got.x, want.x, kTolerance) << what;
  EXPECT_NEAR(got.y, want.y, kTolerance) << what;
  EXPECT_NEAR(got.w, want.w, kTolerance) << what;
  EXPECT_NEAR(got.h, want.h, kTolerance) << what;
}

struct LayoutCase {
  std::string name;
  // Builds under the canvas and returns the element to measure.
  std::function<GameObject*(ws::Scene&, GameObject*)> build;
  UiRect tall_phone;  // 1080 x 1920 window: canvas 1080 x 1920 units
  // The scale is 540 / 1080 = 0.5, so the canvas height is 1200 / 0.5 = 2400.
  UiRect long_phone;  // 540 x 1200 window: canvas 1080 x 2400 units
};

TEST(UiLayout, PlacesElementsFromAnchorsPivotSizeAndScaleOnTwoWindowSizes) {
  const std::vector<LayoutCase> cases = {
      {"centred point anchor",
       [](ws::Scene& s, GameObject* c) {
         // The anchor is the canvas centre at 540, 960 and the middle pivot takes off half the
         // size: 540 - 50 = 490 and 960 - 25 = 935. On the longer canvas the centre rises to 1200,
         // which gives 1175.
         return wstest::MakeElement(s, c, UiBox{.size = {100.f, 50.f}});
       },
       {490.f, 935.f, 100.f, 50.f},
       {490.f, 1175.f, 100.f, 50.f}},
      {"stretched over the whole canvas",
       [](ws::Scene& s, GameObject* c) {
         // When the anchors are apart, the size delta is added to the span between them, so zero
         // means exactly that span.
         return wstest::MakeElement(s, c, UiBox{{0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f}});
       },
       {0.f, 0.f, 1080.f, 1920.f},
       {0.f, 0.f, 1080.f, 2400.f}},
      {"stretched with margins",
       [](ws::Scene& s, GameObject* c) {
         // The negative delta shrinks the span to 1080 - 100 = 980 by 1920 - 200 = 1720, and the
         // middle pivot splits the loss evenly, leaving 50 at each side and 100 above and below.
         return wstest::MakeElement(s, c,
                                    UiBox{{0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f}, {-100.f, -200.f}});
       },
       {50.f, 100.f, 980.f, 1720.f},
       {50.f, 100.f, 980.f, 2200.f}},
      {"top-right corner with its pivot there",
       [](ws::Scene& s, GameObject* c) {
         // The pivot lands at 1080 - 20 = 1060 and 1920 - 30 = 1890, and the element extends left
         // and down from it to 860, 1790.
         return wstest::MakeElement(
             s, c, UiBox{{1.f, 1.f}, {1.f, 1.f}, {1.f, 1.f}, {-20.f, -30.f}, {200.f, 100.f}});
       },
       {860.f, 1790.f, 200.f, 100.f},
       {860.f, 2270.f, 200.f, 100.f}},
      {"bottom bar stretched across",
       [](ws::Scene& s, GameObject* c) {
         // Only the width stretches, to 1080 - 40 = 1040. Both vertical anchors are 0, so the
         // height is the plain 150 and the bar keeps its place on either canvas.
         return wstest::MakeElement(
             s, c, UiBox{{0.f, 0.f}, {1.f, 0.f}, {0.5f, 0.f}, {0.f, 40.f}, {-40.f, 150.f}});
       },
       {20.f, 40.f, 1040.f, 150.f},
       {20.f, 40.f, 1040.f, 150.f}},
      {"nested in an offset parent",
       [](ws::Scene& s, GameObject* c) {
         // The panel's lower-left corner is at 640 - 200 = 440 and 960 - 200 = 760; the child's
         // offset of 10, 20 from there gives 450, 780.
         GameObject* panel = wstest::MakeElement(s, c, UiBox{.position = {100.f, 0.f}, .size = {400.f, 400.f}});
         return wstest::MakeElement(
             s, panel, UiBox{{0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}, {10.f, 20.f}, {50.f, 50.f}});
       },
       {450.f, 780.f, 50.f, 50.f},
       {450.f, 1020.f, 50.f, 50.f}},
      {"inside a parent scaled 2 about its pivot",
       [](ws::Scene& s, GameObject* c) {
         GameObject* panel = wstest::MakeElement(s, c, UiBox{});
         // Scaling moves the panel's top-right corner from 590, 1010 to 640, 1060 and doubles the
         // child to 20 units, so the child starts 10 before that corner at 630, 1050.
         panel->GetComponent<ws::RectTransform>()->scale = {2.f, 2.f};
         return wstest::MakeElement(s, panel, UiBox{{1.f, 1.f}, {1.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f}, {10.f, 10.f}});
       },
       {630.f, 1050.f, 20.f, 20.f},
       {630.f, 1290.f, 20.f, 20.f}},
      {"transform scale counts (scale tweens)",
       [](ws::Scene& s, GameObject* c) {
         GameObject* e = wstest::MakeElement(s, c, UiBox{});
         // This scale lives on the transform, apart from the rect transform's own scale field, and
         // layout must apply it too: 100 units shrink to 50 about the pivot.
         e->transform().SetLocalScale({0.5f, 0.5f, 1.f});
         return e;
       },
       {515.f, 935.f, 50.f, 50.f},
       {515.f, 1175.f, 50.f, 50.f}},
      {"turned a quarter about its centre",
       [](ws::Scene& s, GameObject* c) {
         GameObject* e = wstest::MakeElement(s, c, UiBox{.size = {200.f, 100.f}});
         // The expected rectangle is the upright box around the turned element, so width and
         // height trade places about the same centre.
         e->GetComponent<ws::RectTransform>()->rotation = 90.f;
         return e;
       },
       {490.f, 860.f, 100.f, 200.f},
       {490.f, 1100.f, 100.f, 200.f}},
  };
  for (const LayoutCase& c : cases) {
    ws::Scene scene;
    GameObject* canvas = wstest::MakeCanvas(scene);
    GameObject* element = c.build(scene, canvas);
    const auto& rt = *element->GetComponent<ws::RectTransform>();
    // The window size is an argument, so one build is measured at both sizes without touching the
    // input state.
    ExpectRect(ws::UiLayout::RectOf(rt, {1080.f, 1920.f}).canvas, c.tall_phone, c.name + ", 1080x1920");
    ExpectRect(ws::UiLayout::RectOf(rt, {540.f, 1200.f}).canvas, c.long_phone, c.name + ", 540x1200");
  }
}

TEST(UiLayout, PixelBoxesAreTopDownAtTheWidthMatchingScale) {
  ws::Scene scene;
  GameObject* canvas = wstest::MakeCanvas(scene);
  auto* rt = wstest::MakeElement(scene, canvas, UiBox{.size = {100.f, 50.f}})
                 ->GetComponent<ws::RectTransform>();
  // Half the reference width: half a pixel per unit; the canvas is 2400 units tall.
  ws::UiPlacement p = ws::UiLayout::RectOf(*rt, {540.f, 1200.f});
  // The element's top edge is at 1225 of 2400 units, which is 1175 units below the top, or 587.5
  // pixels. Its left edge is 490 * 0.5 = 245.
  ExpectRect(p.pixels, {245.f, 587.5f, 50.f, 25.f}, "pixel box of a centred element");
  ws::UiCanvasFrame frame = ws::UiLayout::FrameOf(canvas->GetComponent<ws::Canvas>(), {540.f, 1200.f});
  // The point is off centre on both axes, so a vertical flip made in only one direction would show
  // up.
  Vec2 back = frame.ToCanvas(frame.ToPixel({123.f, 456.f}));
  EXPECT_NEAR(back.x, 123.f, 1e-3f);
  EXPECT_NEAR(back.y, 456.f, 1e-3f);
}

TEST(UiLayout, AnchoredPositionAtPutsThePivotOnTheGivenPoint) {
  ws::Scene scene;
  GameObject* canvas = wstest::MakeCanvas(scene);
  GameObject* panel = wstest::MakeElement(
      scene, canvas, UiBox{{0.f, 0.f}, {1.f, 0.5f}, {0.5f, 0.5f}, {30.f, 10.f}, {-60.f, 0.f}});
  auto* rt = wstest::MakeElement(scene, panel, UiBox{{0.2f, 0.7f}, {0.2f, 0.7f}, {0.f, 1.f}})
                 ->GetComponent<ws::RectTransform>();
  const Vec2 screen{720.f, 1600.f};
  // This window gives a canvas of 1080 by 2400 units, where the panel spans 60 to 1080 across and
  // 10 to 1210 up. The child's anchor falls at 264, 850, so the position has to come out as 36,
  // -450.
  rt->anchoredPosition = ws::UiLayout::AnchoredPositionAt(*rt, {300.f, 400.f}, screen);
  Vec2 pivot = ws::UiLayout::RectOf(*rt, screen).PivotPoint(rt->pivot);
  EXPECT_NEAR(pivot.x, 300.f, 1e-3f);
  EXPECT_NEAR(pivot.y, 400.f, 1e-3f);
}

TEST(UiLayout, AlphaInteractableAndBlockingCombineUpTheTree) {
  ws::Scene scene;
  GameObject* canvas = wstest::MakeCanvas(scene);
  GameObject* screen = wstest::MakeElement(scene, canvas, UiBox{});
  auto* screen_group = screen->AddComponent<ws::CanvasGroup>();
  screen_group->alpha = 0.5f;
  GameObject* panel = wstest::MakeElement(scene, screen, UiBox{});
  auto* panel_group = panel->AddComponent<ws::CanvasGroup>();
  panel_group->alpha = 0.5f;
  ws::Image* image = wstest::MakeImage(scene, panel, UiBox{});
  image->color.a = 0.5f;

  // Three halves multiply to 0.125: the image's own alpha and the two groups above it.
  EXPECT_FLOAT_EQ(ws::UiLayout::EffectiveAlpha(*image), 0.125f);
  panel_group->SetEnabled(false);  // a switched-off group counts for nothing
  EXPECT_FLOAT_EQ(ws::UiLayout::EffectiveAlpha(*image), 0.25f);

  EXPECT_TRUE(ws::UiLayout::GroupsInteractable(image->gameObject()));
  // The panel's group is still switched off, so from here on the screen's group alone decides both
  // flags.
  screen_group->interactable = false;
  EXPECT_FALSE(ws::UiLayout::GroupsInteractable(image->gameObject()));
  EXPECT_TRUE(ws::UiLayout::GroupsBlockRaycasts(image->gameObject()));
  screen_group->blocksRaycasts = false;
  EXPECT_FALSE(ws::UiLayout::GroupsBlockRaycasts(image->gameObject()));

  // A walk over the canvas gives every element the same verdicts.
  int seen = 0;
  ws::UiLayout::Walk(*canvas->GetComponent<ws::Canvas>(), {1080.f, 1920.f}, [&](const ws::UiNode& n) {
    // The walk also visits other elements; the counter proves that the checks below ran, and ran
    // once.
    if (n.object != &image->gameObject()) return;
    ++seen;
    // The image's own alpha is left out of this value, and the disabled panel group adds nothing,
    // so only the screen's 0.5 remains.
    EXPECT_FLOAT_EQ(n.group_alpha, 0.5f);
    EXPECT_FALSE(n.interactable);
    EXPECT_FALSE(n.blocks_raycasts);
    // The canvas counts as 0, then come the screen, the panel and the image.
    EXPECT_EQ(n.depth, 3);
  });
  EXPECT_EQ(seen, 1);
}

}  // namespace
