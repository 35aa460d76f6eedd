#pragma once
// Where UI elements stand and how they show: rect transforms resolved through their parents up
// to the canvas, the canvas groups' alpha, touch blocking and interactability.
//
// Screen canvases match the window's width: the canvas is referenceResolution.x units wide and
// as tall as the window's aspect makes it, and one canvas unit is window width /
// referenceResolution.x pixels. A portrait layout keeps its sides on every phone; anchors put
// things at the top and bottom edges whatever the height.
//
// An element's rectangle comes from its anchors (fractions of the parent's rectangle), pivot,
// anchoredPosition (the pivot's offset from the anchors' pivot point), sizeDelta, and its
// scale and rotation about the pivot. Both RectTransform::scale/rotation and the object's
// Transform local scale and roll count, so the engine's scale, punch and rotate tweens work on
// UI elements; the Transform's local position does not (UI moves by anchoredPosition).
// Objects without a RectTransform under a canvas fill their parent.
//
// Cost: a lookup walks the parent chain only, so calling one for every element every frame
// costs the tree's depth each; Walk() visits a whole canvas once, parents before children.
#include <type_traits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace ws {

// An affine map from an element's own coordinates (origin at its rectangle's bottom-left,
// canvas units before scaling) to canvas coordinates.
struct UiXform {
  Vec2 origin{0.f};
  Vec2 x_axis{1.f, 0.f};
  Vec2 y_axis{0.f, 1.f};

  Vec2 Apply(Vec2 local) const { return origin + x_axis * local.x + y_axis * local.y; }
  Vec2 ApplyVector(Vec2 v) const { return x_axis * v.x + y_axis * v.y; }
  // The own coordinates of `canvas_point`; false when the element is squashed flat (scale 0).
  bool Invert(Vec2 canvas_point, Vec2& local) const;
  // This map after `inner` (inner's coordinates -> this one's parent).
  UiXform Then(const UiXform& inner) const {
    return {Apply(inner.origin), ApplyVector(inner.x_axis), ApplyVector(inner.y_axis)};
  }
};

// A root canvas as laid out in a window of a given size.
struct UiCanvasFrame {
  const Canvas* canvas = nullptr;  // nullptr: elements outside any canvas (default layout)
  bool screen_space = true;        // world canvases: pixels mean nothing
  Vec2 size = kDefaultScreenSize;  // canvas units
  Vec2 pivot{0.5f};                // world canvases: the point their transform stands on
  Vec2 screen = kDefaultScreenSize;
  float scale = 1.f;               // pixels per canvas unit

  Vec2 ToPixel(Vec2 canvas_point) const {
    return {canvas_point.x * scale, screen.y - canvas_point.y * scale};
  }
  Vec2 ToCanvas(Vec2 pixel) const {
    return {pixel.x / scale, (screen.y - pixel.y) / scale};
  }
  // A canvas box as a pixel box: x, y its top-left corner, y down.
  UiRect ToPixels(const UiRect& r) const {
    return {r.x * scale, screen.y - (r.y + r.h) * scale, r.w * scale, r.h * scale};
  }
};

// One element resolved on its canvas.
struct UiPlacement {
  UiRect canvas;   // bounding box in canvas units (origin bottom-left, y up)
  UiRect pixels;   // the same box in window pixels: x, y its top-left corner, y down
  Vec2 size{0.f};  // its own width and height, before scale
  UiXform xform;   // own coordinates -> canvas

  // Exact for rotated and scaled elements; an element of no area contains nothing.
  bool Contains(Vec2 canvas_point) const;
  Vec2 PivotPoint(Vec2 pivot) const { return xform.Apply(pivot * size); }
  Vec2 Center() const { return xform.Apply(size * 0.5f); }
};

// An element met by Walk(), with what its canvas groups make of it.
struct UiNode {
  GameObject* object = nullptr;
  UiPlacement placement;
  float group_alpha = 1.f;  // product of the enabled canvas groups' alpha, it and above
  bool interactable = true;
  bool blocks_raycasts = true;
  int depth = 0;  // 0: the canvas
};

struct UiLayout {
  // The topmost Canvas on the object or above it, or nullptr.
  static const Canvas* RootCanvas(const GameObject& object);
  static UiCanvasFrame FrameOf(const Canvas* canvas, Vec2 screen);
  // The frame of the object's root canvas (the default layout when it has none).
  static UiCanvasFrame FrameFor(const GameObject& object, Vec2 screen);

  static UiPlacement RectOf(const RectTransform& rect, Vec2 screen);
  static UiPlacement RectOf(const RectTransform& rect) { return RectOf(rect, Input::ScreenSize()); }
  static UiPlacement PlacementOf(const GameObject& object, Vec2 screen);
  // A child of an element already placed, for walks from the canvas down.
  static UiPlacement ChildPlacement(const UiPlacement& parent, const GameObject& child,
                                    const UiCanvasFrame& frame);
  static UiPlacement RootPlacement(const UiCanvasFrame& frame);
  // The anchoredPosition that puts the element's pivot on `canvas_point` (canvas units of its
  // root canvas); its present one when its parent is squashed flat or it has none.
  static Vec2 AnchoredPositionAt(const RectTransform& rect, Vec2 canvas_point, Vec2 screen);

  // Canvas groups from the object up to its root canvas. A disabled group counts for nothing.
  static float GroupAlpha(const GameObject& object);
  static bool GroupsInteractable(const GameObject& object);
  static bool GroupsBlockRaycasts(const GameObject& object);
  // What the player sees: the groups' alpha times the colour's.
  static float EffectiveAlpha(const Image& image);
  static float EffectiveAlpha(const Text& text);
  // Active, enabled, interactable itself and under interactable groups only.
  static bool IsInteractable(const Button& button);
  // It catches touches: an enabled raycast-target image, or an enabled text that is a raycast
  // target or sits on a button object.
  static bool IsRaycastTarget(const GameObject& object);

  // Visits the canvas and its active elements in drawing order (a parent before its children,
  // children in sibling order, so what comes later lies on top). `visit(const UiNode&)` may
  // return false to skip the node's children. It must not add, remove or reparent objects.
  template <class Fn>
  static void Walk(const Canvas& canvas, Vec2 screen, Fn&& visit);

 private:
  template <class Fn>
  static void WalkChildren(const UiNode& node, const UiCanvasFrame& frame, Fn& visit);
  static void ApplyGroup(const GameObject& object, UiNode& node);
};

template <class Fn>
void UiLayout::Walk(const Canvas& canvas, Vec2 screen, Fn&& visit) {
  GameObject& root = canvas.gameObject();
  if (!root.activeInHierarchy()) return;
  UiCanvasFrame frame = FrameOf(&canvas, screen);
  UiNode node;
  node.object = &root;
  node.placement = RootPlacement(frame);
  ApplyGroup(root, node);
  if constexpr (std::is_same_v<std::invoke_result_t<Fn&, const UiNode&>, bool>) {
    if (!visit(static_cast<const UiNode&>(node))) return;
  } else {
    visit(static_cast<const UiNode&>(node));
  }
  WalkChildren(node, frame, visit);
}

template <class Fn>
void UiLayout::WalkChildren(const UiNode& parent, const UiCanvasFrame& frame, Fn& visit) {
  for (Transform* t : parent.object->transform().children()) {
    GameObject& child = t->gameObject();
    if (!child.activeInHierarchy() || child.destroyed()) continue;
    UiNode node;
    node.object = &child;
    node.placement = ChildPlacement(parent.placement, child, frame);
    node.group_alpha = parent.group_alpha;
    node.interactable = parent.interactable;
    node.blocks_raycasts = parent.blocks_raycasts;
    node.depth = parent.depth + 1;
    ApplyGroup(child, node);
    if constexpr (std::is_same_v<std::invoke_result_t<Fn&, const UiNode&>, bool>) {
      if (!visit(static_cast<const UiNode&>(node))) continue;
    } else {
      visit(static_cast<const UiNode&>(node));
    }
    WalkChildren(node, frame, visit);
  }
}

}  // namespace ws
