/*
 * Turns one finger's drag into a movement direction and moves the joystick's pictures to match.
 * CatchUp walks the pointer events not yet taken and passes them to Begin, Drag or Release; Drag
 * leaves the result in axes_. Both Update and the getters call CatchUp, so a reader gets this
 * frame's input even if it runs before Update. That is why the const methods change state.
 * Direction then weighs the touch against the keys and the controller stick.
 */
#include "platform/input/VariableJoystick.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiLayout.h"

namespace ws {

namespace {

// Eight-way snapping: within this many degrees of an axis the other axis reads 0.
constexpr float kSnapSectorDegrees = 22.5f;

float Sign(float v) { return v > 0.f ? 1.f : (v < 0.f ? -1.f : 0.f); }

// A snapped axis becomes -1, 0 or 1 and loses its strength. With both on, (0.3, 0.9) is 18 degrees
// from vertical, so x reads 0 and the result is (0, 1); (0.6, 0.7) lies outside both sectors and
// gives (1, 1).
Vec2 Snap(Vec2 v, bool snap_x, bool snap_y) {
  Vec2 out = v;
  if (snap_x) {
    float from_vertical = std::atan2(std::fabs(v.x), std::fabs(v.y)) * kRadToDeg;
    out.x = from_vertical < kSnapSectorDegrees ? 0.f : Sign(v.x);
  }
  if (snap_y) {
    float from_horizontal = std::atan2(std::fabs(v.y), std::fabs(v.x)) * kRadToDeg;
    out.y = from_horizontal < kSnapSectorDegrees ? 0.f : Sign(v.y);
  }
  return out;
}

RectTransform* RectOf(const Ref<GameObject>& object) {
  GameObject* o = object.get();
  return o ? o->GetComponent<RectTransform>() : nullptr;
}

void StopCatchingTouches(const Ref<GameObject>& object) {
  GameObject* o = object.get();
  if (!o) return;
  for (Image* image : o->GetComponentsInChildren<Image>(true)) image->raycastTarget = false;
}

}  // namespace

void VariableJoystick::Start() {
  // At Start, not Awake: code that makes a joystick sets its pictures after adding it.
  StopCatchingTouches(background);
  StopCatchingTouches(handle);
  if (joystickType != JoystickType::Fixed) ShowBackground(false);
}

void VariableJoystick::OnEnable() {
  // Presses fed while it was off are not its to take.
  last_serial_ = Input::LastEventSerial();
}

// No events are taken while disabled, so a held finger has to be let go here or the axes would
// stay set.
void VariableJoystick::OnDisable() {
  if (held_) Release();
}

void VariableJoystick::Update() { CatchUp(); }

// The longest of the three inputs wins, and they are not added together. On a tie touch goes
// before keys, and keys before the stick.
Vec2 VariableJoystick::Direction() const {
  Vec2 best = TouchAxes();
  Vec2 keys = Input::KeyAxes();
  Vec2 stick = Input::StickAxes();
  if (glm::length(stick) <= deadZone) stick = Vec2(0.f);
  if (glm::length(keys) > glm::length(best)) best = keys;
  if (glm::length(stick) > glm::length(best)) best = stick;
  return best;
}

Vec2 VariableJoystick::TouchAxes() const {
  CatchUp();
  return axes_;
}

bool VariableJoystick::held() const {
  CatchUp();
  return held_;
}

void VariableJoystick::CatchUp() const {
  if (!isActiveAndEnabled()) return;
  for (const PointerEvent& e : Input::PointerEvents()) {
    if (e.serial <= last_serial_) continue;
    // Marked as taken before it is handled, so further calls in the same frame skip it.
    last_serial_ = e.serial;
    switch (e.kind) {
      case PointerEvent::Kind::kDown:
        // The first finger to press outside the UI owns the joystick; other fingers are ignored
        // until it is released.
        if (!held_ && !UiInput::IsPointerOverUI(scene(), e.pixel)) Begin(e.id, e.pixel);
        break;
      case PointerEvent::Kind::kMove:
        if (held_ && e.id == pointer_) Drag(e.pixel);
        break;
      case PointerEvent::Kind::kUp:
        if (held_ && e.id == pointer_) Release();
        break;
    }
  }
  // The finger went away without its release (input was reset).
  if (held_ && !Input::PointerHeld(pointer_)) Release();
}

// Pixels are converted in the frame of the background's canvas, or of this object without one, so
// that they share units with the centre and the handle range. A frame that is not in screen space
// is replaced by the default one.
Vec2 VariableJoystick::ToCanvas(Vec2 pixel) const {
  const GameObject* around = background.get();
  UiCanvasFrame frame = UiLayout::FrameFor(around ? *around : gameObject(), Input::ScreenSize());
  if (!frame.screen_space) frame = UiLayout::FrameOf(nullptr, Input::ScreenSize());
  return frame.ToCanvas(pixel);
}

void VariableJoystick::Begin(int pointer, Vec2 pixel) const {
  held_ = true;
  pointer_ = pointer;
  Vec2 at = ToCanvas(pixel);
  // Unless the type is Fixed, the press itself is the centre, so the axes start at zero. A Fixed
  // joystick measures from its laid-out centre and can steer from the first touch.
  center_ = at;
  if (joystickType == JoystickType::Fixed) {
    // The centre is where the background was laid out (or this object, or the press).
    if (RectTransform* rt = RectOf(background)) {
      center_ = UiLayout::RectOf(*rt).PivotPoint(rt->pivot);
    } else if (auto* own = GetComponent<RectTransform>()) {
      center_ = UiLayout::RectOf(*own).Center();
    }
  } else {
    PlaceBackground();
    ShowBackground(true);
  }
  // Needs center_ to be final, since the drag is measured from it.
  Drag(pixel);
}

void VariableJoystick::Drag(Vec2 pixel) const {
  // Drag is measured in units of the handle range; a range of zero or less counts as 1 to keep the
  // division valid.
  float range = handleRange > 0.f ? handleRange : 1.f;
  Vec2 raw = (ToCanvas(pixel) - center_) / range;
  float length = glm::length(raw);
  if (joystickType == JoystickType::Dynamic && length > moveThreshold && moveThreshold > 0.f) {
    // Drag the background along so the finger stays on its rim.
    Vec2 way = raw / length;
    // With range 100 and threshold 1, a finger 150 to the right gives raw 1.5: the centre moves 50
    // to the right and raw becomes 1.
    center_ += way * (length - moveThreshold) * range;
    raw = way * moveThreshold;
    length = moveThreshold;
    PlaceBackground();
  }
  Vec2 clamped = length > 1.f ? raw / length : raw;
  PlaceHandle(clamped * range);
  // The dead zone tests the length before snapping, as snapping would raise a tiny drag to full
  // strength. The handle still follows the finger inside it.
  axes_ = length <= deadZone ? Vec2(0.f) : Snap(clamped, snapX, snapY);
}

void VariableJoystick::Release() const {
  held_ = false;
  axes_ = Vec2(0.f);
  PlaceHandle(Vec2(0.f));
  if (joystickType != JoystickType::Fixed) ShowBackground(false);
}

void VariableJoystick::PlaceBackground() const {
  if (RectTransform* rt = RectOf(background))
    rt->anchoredPosition = UiLayout::AnchoredPositionAt(*rt, center_, Input::ScreenSize());
}

void VariableJoystick::PlaceHandle(Vec2 offset) const {
  // The handle is anchored on the background's centre, so its offset is the drag.
  if (RectTransform* rt = RectOf(handle)) rt->anchoredPosition = offset;
}

void VariableJoystick::ShowBackground(bool on) const {
  if (GameObject* b = background.get()) b->SetActive(on);
  GameObject* h = handle.get();
  // A handle below the background is shown and hidden along with it; only a separate one is
  // switched here.
  if (h && !(background.get() && h->transform().IsChildOf(&background->transform())))
    h->SetActive(on);
}

}  // namespace ws
