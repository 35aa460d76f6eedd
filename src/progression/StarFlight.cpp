/*
 * Places and tweens one star by one of two routes, picked by whether it has a RectTransform. With
 * one, points go through canvas coordinates and come back as an anchored position for that
 * rectangle; without one, the transform is used directly. Conversions use the screen size at the
 * moment of the call.
 */
#include "progression/StarFlight.h"

#include "platform/input/Input.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiLayout.h"

namespace starflight {

namespace {
// Where `object` stands on its canvas (its rectangle's middle).
ws::Vec2 CanvasPoint(const ws::GameObject& object) {
  return ws::UiLayout::PlacementOf(object, ws::Input::ScreenSize()).Center();
}

// Both callbacks hold a handle instead of the reference, so once it reads null the getter gives
// zero and the setter writes nothing.
ws::Tween& SlideTo(ws::RectTransform& rect, ws::Vec2 end, float seconds) {
  ws::Ref<ws::RectTransform> held = rect.ref<ws::RectTransform>();
  return ws::tw::To<ws::Vec2>(
      held, [held] { return held ? held->anchoredPosition : ws::Vec2(0.f); },
      [held](ws::Vec2 v) {
        if (auto* r = held.get()) r->anchoredPosition = v;
      },
      end, seconds);
}
}  // namespace

void PlaceOn(ws::GameObject& star, ws::GameObject& spawn) {
  if (auto* rect = star.GetComponent<ws::RectTransform>())
    rect->anchoredPosition =
        ws::UiLayout::AnchoredPositionAt(*rect, CanvasPoint(spawn), ws::Input::ScreenSize());
  else
    star.transform().SetPosition(spawn.transform().position());
}

// The target is read once, at the call: a point that moves later is not followed.
ws::Tween& FlyTo(ws::GameObject& star, ws::GameObject& point, float seconds) {
  if (auto* rect = star.GetComponent<ws::RectTransform>())
    return SlideTo(*rect,
                   ws::UiLayout::AnchoredPositionAt(*rect, CanvasPoint(point),
                                                    ws::Input::ScreenSize()),
                   seconds);
  return ws::tw::Move(star, point.transform().position(), seconds);
}

void Reparent(ws::GameObject& star, ws::GameObject& parent) {
  auto* rect = star.GetComponent<ws::RectTransform>();
  // Taken before SetParent, because an anchored position is relative to the parent and would mean
  // another place afterwards.
  const ws::Vec2 on_canvas = rect ? CanvasPoint(star) : ws::Vec2(0.f);
  star.transform().SetParent(&parent.transform(), /*keep_world=*/true);
  if (rect)
    rect->anchoredPosition =
        ws::UiLayout::AnchoredPositionAt(*rect, on_canvas, ws::Input::ScreenSize());
}

// Zero is relative to the current parent, so any Reparent has to come first.
ws::Tween& FlyHome(ws::GameObject& star, float seconds) {
  if (auto* rect = star.GetComponent<ws::RectTransform>())
    return SlideTo(*rect, ws::Vec2(0.f), seconds);
  return ws::tw::LocalMove(star, ws::Vec3(0.f), seconds);
}

}  // namespace starflight
