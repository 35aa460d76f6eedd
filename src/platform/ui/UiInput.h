#pragma once
// Touches on the UI: which element a pointer is over, and buttons clicked from pointer events.
//
// The frame with input, as the front end runs it (RunFrame does exactly this):
//   feed Input's events -> UiInput::Update(scene) -> scene.Frame(dt) -> Input::EndFrame()
// so click listeners run before this frame's Update, as the player expects of a tap.
//
// A touch lands on the topmost element that catches touches (UiLayout::IsRaycastTarget) on the
// active screen canvases: a canvas of higher sortingOrder lies above a lower one (equal ones:
// the later made on top), and within a canvas what is drawn later lies on top. Elements under a
// canvas group of alpha 0 or one that does not block raycasts let touches through; an image's
// own colour does not matter (a clear panel still catches touches). World canvases (labels and
// bars over the station) never catch touches.
#include <cstdint>

#include "platform/engine/Math.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Ui.h"

namespace ws {

struct UiInput {
  // Takes the pointer events fed since the last call: a press and a release over the same
  // button, while it is interactable (UiLayout::IsInteractable), clicks it.
  static void Update(Scene& scene);
  // One frame with input: Update, scene.Frame(real_delta), Input::EndFrame().
  static void RunFrame(Scene& scene, double real_delta);

  // Over an element that catches touches, in window pixels (origin top-left). Without a scene
  // argument: Scene::Current() and Input::ScreenSize().
  static bool IsPointerOverUI(Vec2 pixel);
  static bool IsPointerOverUI(const Scene& scene, Vec2 pixel);
  // The topmost element that catches a touch at `pixel`, or nullptr.
  static GameObject* Raycast(const Scene& scene, Vec2 pixel);
  // The button a touch on `object` goes to: the first enabled one on it or above it.
  static Button* ButtonFor(GameObject* object);
  // A touch began since the last EndFrame that is not over any UI element.
  static bool TouchBeganOutsideUI(const Scene& scene);

  // Forgets pressed buttons (a new scene, a test). Events already fed stay taken.
  static void Reset();
};

}  // namespace ws
