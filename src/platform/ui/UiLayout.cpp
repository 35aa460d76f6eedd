/*
 * Resolves UI elements to places on their canvas and combines the canvas groups above them.
 * FrameOf first fixes the canvas size and pixel scale for a window; RootPlacement then covers the
 * whole canvas, and ChildPlacement derives each element from its parent's placement. PlacementOf
 * reaches one element by recursion from the root, while a walk passes placements downwards, and
 * both use the same ChildPlacement, so drawing and hit tests agree. Nothing is cached: each call
 * reads the components as they are now.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

namespace ws {

namespace {

// Below this the map squashes the element flat (scale 0) and no point is inside it.
constexpr float kMinDeterminant = 1e-12f;

Vec2 Mix(Vec2 a, Vec2 b, Vec2 t) { return a + (b - a) * t; }

// The roll (degrees about the screen normal) of a transform; 0 without a rotation.
float Roll(const Transform& t) {
  const Quat& q = t.localRotation();
  if (q.x == 0.f && q.y == 0.f && q.z == 0.f) return 0.f;
  return EulerAngles(q).z;
}

UiRect BoundsOf(const UiXform& x, Vec2 size) {
  // All four corners are needed because rotation or a negative scale can make any of them the
  // lowest or leftmost. A 100 by 50 element turned by 90 degrees gets a box 50 wide and 100 high.
  Vec2 corners[4] = {x.Apply({0.f, 0.f}), x.Apply({size.x, 0.f}), x.Apply({0.f, size.y}),
                     x.Apply(size)};
  Vec2 lo = corners[0], hi = corners[0];
  for (const Vec2& c : corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

UiPlacement Finish(const UiXform& xform, Vec2 size, const UiCanvasFrame& frame) {
  UiPlacement p;
  p.xform = xform;
  p.size = size;
  p.canvas = BoundsOf(xform, size);
  // On a world canvas the pixel box stays all zero.
  if (frame.screen_space) p.pixels = frame.ToPixels(p.canvas);
  return p;
}

// The object that plays the canvas for `object`: its root canvas's, or its topmost ancestor.
const GameObject& RootObjectOf(const GameObject& object, const Canvas* canvas) {
  if (canvas) return canvas->gameObject();
  const Transform* t = &object.transform();
  while (t->parent()) t = t->parent();
  return t->gameObject();
}

UiPlacement PlaceUnder(const GameObject& object, const GameObject& root,
                       const UiCanvasFrame& frame) {
  const Transform* parent = object.transform().parent();
  // The recursion ends at the root, which takes the full canvas whatever its own RectTransform
  // says.
  if (&object == &root || !parent) return UiLayout::RootPlacement(frame);
  return UiLayout::ChildPlacement(PlaceUnder(parent->gameObject(), root, frame), object, frame);
}

// Calls `fn(component)` for the object's live, enabled components of type T, without the
// allocation GetComponents makes (this runs for every element every frame).
template <class T, class Fn>
void ForEachEnabled(const GameObject& object, Fn fn) {
  for (const auto& c : object.components())
    if (auto* t = dynamic_cast<T*>(c.get()); t && !t->destroyed() && t->enabled()) fn(*t);
}

// Calls `fn(group)` for every enabled canvas group from the object up to its root canvas.
template <class Fn>
void ForEachGroup(const GameObject& object, Fn fn) {
  const Canvas* root = UiLayout::RootCanvas(object);
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    const GameObject& o = t->gameObject();
    ForEachEnabled<CanvasGroup>(o, fn);
    // Checked after the object's groups are reported, so the root canvas's own groups count too.
    // Without a canvas the climb runs to the topmost ancestor.
    if (root && &o == &root->gameObject()) break;
  }
}

}  // namespace

bool UiXform::Invert(Vec2 canvas_point, Vec2& local) const {
  // For an unsheared map this is the product of the two scales, for example 2 * 3 = 6, and its
  // sign turns negative when one axis is mirrored, hence the absolute value in the test.
  float det = x_axis.x * y_axis.y - x_axis.y * y_axis.x;
  if (std::fabs(det) < kMinDeterminant) return false;
  Vec2 d = canvas_point - origin;
  local = {(d.x * y_axis.y - d.y * y_axis.x) / det, (x_axis.x * d.y - x_axis.y * d.x) / det};
  return true;
}

bool UiPlacement::Contains(Vec2 canvas_point) const {
  // Without this, an element of zero size would still contain the single point at its origin, as
  // the bounds below are inclusive.
  if (size.x <= 0.f || size.y <= 0.f) return false;
  Vec2 local;
  if (!xform.Invert(canvas_point, local)) return false;
  return local.x >= 0.f && local.x <= size.x && local.y >= 0.f && local.y <= size.y;
}

const Canvas* UiLayout::RootCanvas(const GameObject& object) {
  const Canvas* found = nullptr;
  // No break on a match: the last canvas found on the way up is the topmost one.
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (const Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
  return found;
}

UiCanvasFrame UiLayout::FrameOf(const Canvas* canvas, Vec2 screen) {
  UiCanvasFrame f;
  f.canvas = canvas;
  // At least one pixel each way, so the scale computed below cannot be zero and the divisions by
  // it stay valid.
  f.screen = glm::max(screen, Vec2(1.f));
  Vec2 reference = canvas ? canvas->referenceResolution : kDefaultScreenSize;
  // Written as a negated comparison so that NaN falls back to the default as well as zero and
  // negative sizes.
  if (!(reference.x > 0.f) || !(reference.y > 0.f)) reference = kDefaultScreenSize;
  if (canvas && canvas->renderMode == Canvas::Mode::kWorldSpace) {
    f.screen_space = false;
    f.size = reference;
    if (const RectTransform* rt = canvas->GetComponent<RectTransform>()) {
      // A world canvas takes its size from its RectTransform when it has one, and the reference
      // size otherwise; its scale stays 1.
      f.size = rt->sizeDelta;
      f.pivot = rt->pivot;
    }
    return f;
  }
  // Match the width; the height follows the window.
  f.scale = f.screen.x / reference.x;
  // With a reference width of 1080, a window of 540 by 1170 gives scale 0.5 and a canvas of 1080
  // by 2340 units.
  f.size = {reference.x, f.screen.y / f.scale};
  return f;
}

UiCanvasFrame UiLayout::FrameFor(const GameObject& object, Vec2 screen) {
  return FrameOf(RootCanvas(object), screen);
}

UiPlacement UiLayout::RootPlacement(const UiCanvasFrame& frame) {
  return Finish(UiXform{}, frame.size, frame);
}

UiPlacement UiLayout::ChildPlacement(const UiPlacement& parent, const GameObject& child,
                                     const UiCanvasFrame& frame) {
  const RectTransform* rt = child.GetComponent<RectTransform>();
  if (!rt) return Finish(parent.xform, parent.size, frame);
  Vec2 anchor_min = rt->anchorMin * parent.size;
  Vec2 anchor_max = rt->anchorMax * parent.size;
  // Equal anchors leave just sizeDelta. Anchors 0 and 1 stretch with the parent: at parent width
  // 400, a sizeDelta of -40 gives 400 - 0 - 40 = 360.
  Vec2 size = anchor_max - anchor_min + rt->sizeDelta;
  // The pivot is placed in the parent's own coordinates, before the parent's scale and rotation.
  // With anchors 0 and 1, parent width 400 and pivot 0.5, it stands at 200 plus the anchored
  // offset.
  Vec2 pivot_at = Mix(anchor_min, anchor_max, rt->pivot) + rt->anchoredPosition;
  Vec3 own_scale = child.transform().localScale();
  // The two scales multiply, whereas the two rotations below add up.
  Vec2 scale = rt->scale * Vec2(own_scale.x, own_scale.y);
  float radians = (rt->rotation + Roll(child.transform())) * kDegToRad;
  float c = std::cos(radians), s = std::sin(radians);
  UiXform local;
  local.x_axis = Vec2(c, s) * scale.x;
  local.y_axis = Vec2(-s, c) * scale.y;
  // Puts the origin where the pivot lands exactly on pivot_at, so scale and rotation leave the
  // pivot fixed. For size 100, pivot 0.5, scale 2 and pivot_at 200, the origin is 200 - 2 * 50 =
  // 100 and the element spans 100 to 300.
  local.origin = pivot_at - local.ApplyVector(rt->pivot * size);
  return Finish(parent.xform.Then(local), size, frame);
}

UiPlacement UiLayout::PlacementOf(const GameObject& object, Vec2 screen) {
  const Canvas* canvas = RootCanvas(object);
  UiCanvasFrame frame = FrameOf(canvas, screen);
  return PlaceUnder(object, RootObjectOf(object, canvas), frame);
}

UiPlacement UiLayout::RectOf(const RectTransform& rect, Vec2 screen) {
  return PlacementOf(rect.gameObject(), screen);
}

Vec2 UiLayout::AnchoredPositionAt(const RectTransform& rect, Vec2 canvas_point, Vec2 screen) {
  const Transform* parent = rect.transform().parent();
  const Canvas* canvas = RootCanvas(rect.gameObject());
  // The root fills its canvas regardless of anchoredPosition, so there is no position to solve
  // for.
  if (!parent || (canvas && &canvas->gameObject() == &rect.gameObject()))
    return rect.anchoredPosition;
  UiPlacement p = PlacementOf(parent->gameObject(), screen);
  Vec2 local;
  if (!p.xform.Invert(canvas_point, local)) return rect.anchoredPosition;
  // The reverse of the pivot_at sum in ChildPlacement: the point in the parent's coordinates, less
  // the pivot's place between the anchors.
  return local - Mix(rect.anchorMin * p.size, rect.anchorMax * p.size, rect.pivot);
}

float UiLayout::GroupAlpha(const GameObject& object) {
  float alpha = 1.f;
  // Nested groups multiply, so two groups of alpha 0.5 give 0.25.
  ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= g.alpha; });
  return alpha;
}

bool UiLayout::GroupsInteractable(const GameObject& object) {
  bool on = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.interactable; });
  return on;
}

bool UiLayout::GroupsBlockRaycasts(const GameObject& object) {
  bool on = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
  return on;
}

float UiLayout::EffectiveAlpha(const Image& image) {
  return GroupAlpha(image.gameObject()) * image.color.a;
}

float UiLayout::EffectiveAlpha(const Text& text) {
  return GroupAlpha(text.gameObject()) * text.color.a;
}

bool UiLayout::IsInteractable(const Button& button) {
  // The button's own state is tested first, so the climb through the groups is skipped when it
  // already rules out a click.
  return button.isActiveAndEnabled() && !button.destroyed() && button.interactable &&
         GroupsInteractable(button.gameObject());
}

bool UiLayout::IsRaycastTarget(const GameObject& object) {
  bool image_target = false, text = false, text_target = false;
  ForEachEnabled<Image>(object, [&](const Image& i) { image_target |= i.raycastTarget; });
  if (image_target) return true;
  ForEachEnabled<Text>(object, [&](const Text& t) {
    text = true;
    text_target |= t.raycastTarget;
  });
  // The Button must be on the same object; a plain text on a child of the button does not catch
  // touches through this rule.
  return text_target || (text && object.GetComponent<Button>() != nullptr);
}

void UiLayout::ApplyGroup(const GameObject& object, UiNode& node) {
  // Combines into what the node already holds, so the caller must copy the parent's values in
  // first. Several enabled groups on one object all count.
  ForEachEnabled<CanvasGroup>(object, [&](const CanvasGroup& g) {
    node.group_alpha *= g.alpha;
    node.interactable = node.interactable && g.interactable;
    node.blocks_raycasts = node.blocks_raycasts && g.blocksRaycasts;
  });
}

}  // namespace ws
