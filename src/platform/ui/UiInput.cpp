/*
 * Turns pointer events into button clicks. Update hands each new event to Press, which remembers
 * the button under the pointer, or to Release, which clicks it if the pointer is still over that
 * same button. Both find the button with Raycast, which searches the screen canvases from the top
 * down, and ButtonFor, which climbs from the element hit. The held presses and the serial of the
 * last event taken are static state shared by all scenes, so Reset is needed when old presses must
 * not carry over.
 */
#include "platform/ui/UiInput.h"

#include <algorithm>
#include <vector>

#include "platform/input/Input.h"
#include "platform/ui/UiLayout.h"

namespace ws {

namespace {

struct PressedButton {
  int pointer = 0;
  Ref<Button> button;  // empty: the press landed on no button
};

struct UiInputState {
  std::vector<PressedButton> pressed;
  uint64_t last_serial = 0;
};

UiInputState& State() {
  static UiInputState state;
  return state;
}

// Screen canvases that are not inside another canvas, lowest first.
std::vector<Canvas*> ScreenCanvases(const Scene& scene) {
  std::vector<Canvas*> out;
  for (Canvas* c : scene.FindObjectsOfType<Canvas>()) {
    if (!c->enabled() || c->renderMode != Canvas::Mode::kScreenOverlay) continue;
    // A nested canvas is visited in the walk of its root, so listing it here would test its
    // elements twice.
    if (UiLayout::RootCanvas(c->gameObject()) != c) continue;
    out.push_back(c);
  }
  // Stable, so canvases of equal sortingOrder keep the order in which the scene returned them.
  std::stable_sort(out.begin(), out.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

void Press(const Scene& scene, const PointerEvent& e) {
  Button* b = UiInput::ButtonFor(UiInput::Raycast(scene, e.pixel));
  auto& pressed = State().pressed;
  std::erase_if(pressed, [&](const PressedButton& p) { return p.pointer == e.id; });
  PressedButton p;
  p.pointer = e.id;
  if (b) {
    p.button = b->ref<Button>();
    b->isPressed = true;
  }
  pressed.push_back(p);
}

void Release(const Scene& scene, const PointerEvent& e) {
  auto& pressed = State().pressed;
  auto it = std::find_if(pressed.begin(), pressed.end(),
                         [&](const PressedButton& p) { return p.pointer == e.id; });
  if (it == pressed.end()) return;
  Ref<Button> held = it->button;
  // Removed before Click runs, so a listener that calls back into Update or Reset does not meet
  // this press again.
  pressed.erase(it);
  Button* b = held.get();
  if (!b) return;
  b->isPressed = false;
  if (UiInput::ButtonFor(UiInput::Raycast(scene, e.pixel)) != b) return;  // slid off it
  if (UiLayout::IsInteractable(*b)) b->Click();
}

}  // namespace

void UiInput::Update(Scene& scene) {
  UiInputState& s = State();
  // Copied: a click listener may feed input of its own (the bot does).
  std::vector<PointerEvent> events = Input::PointerEvents();
  for (const PointerEvent& e : events) {
    // Events stay in Input until the frame ends, so the serial keeps a second Update from handling
    // them again. It is stored before the event is handled, which also covers an Update called
    // from inside a click listener.
    if (e.serial <= s.last_serial) continue;
    s.last_serial = e.serial;
    if (e.kind == PointerEvent::Kind::kDown) Press(scene, e);
    else if (e.kind == PointerEvent::Kind::kUp) Release(scene, e);
  }
  // A pointer that went away without its release (Input::Reset) presses nothing any more.
  std::erase_if(s.pressed, [](const PressedButton& p) {
    if (Input::PointerHeld(p.pointer)) return false;
    if (Button* b = p.button.get()) b->isPressed = false;
    return true;
  });
}

void UiInput::RunFrame(Scene& scene, double real_delta) {
  Update(scene);
  scene.Frame(real_delta);
  Input::EndFrame();
}

bool UiInput::IsPointerOverUI(Vec2 pixel) {
  const Scene* scene = Scene::Current();
  return scene && IsPointerOverUI(*scene, pixel);
}

bool UiInput::IsPointerOverUI(const Scene& scene, Vec2 pixel) {
  return Raycast(scene, pixel) != nullptr;
}

GameObject* UiInput::Raycast(const Scene& scene, Vec2 pixel) {
  Vec2 screen = Input::ScreenSize();
  std::vector<Canvas*> canvases = ScreenCanvases(scene);
  // The list is lowest first, so it is read backwards, and the first canvas with a hit hides those
  // below it.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    GameObject* top = nullptr;
    Vec2 point = UiLayout::FrameOf(*it, screen).ToCanvas(pixel);
    UiLayout::Walk(**it, screen, [&](const UiNode& n) {
      if (n.group_alpha <= 0.f || !n.blocks_raycasts) return false;  // the whole branch is see-through
      // No stop at the first hit: the walk follows drawing order, so a later match overwrites an
      // earlier one and the last lies on top. Children are visited even when the point misses
      // their parent, since they can reach outside it.
      if (UiLayout::IsRaycastTarget(*n.object) && n.placement.Contains(point)) top = n.object;
      return true;
    });
    if (top) return top;
  }
  return nullptr;
}

Button* UiInput::ButtonFor(GameObject* object) {
  if (!object) return nullptr;
  for (const Transform* t = &object->transform(); t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (auto* b = dynamic_cast<Button*>(c.get()); b && !b->destroyed() && b->enabled()) return b;
  return nullptr;
}

bool UiInput::TouchBeganOutsideUI(const Scene& scene) {
  for (const PointerEvent& e : Input::PointerEvents())
    if (e.kind == PointerEvent::Kind::kDown && !IsPointerOverUI(scene, e.pixel)) return true;
  return false;
}

void UiInput::Reset() {
  for (PressedButton& p : State().pressed)
    if (Button* b = p.button.get()) b->isPressed = false;
  State().pressed.clear();
  // Skips what is already queued, so a touch from before the reset cannot press anything after it.
  State().last_serial = Input::LastEventSerial();
}

}  // namespace ws
