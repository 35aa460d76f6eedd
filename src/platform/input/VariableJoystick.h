#pragma once
// The on-screen joystick: a press that begins outside the UI grabs it, dragging away from its
// centre gives two axes in -1..1, releasing lets go. WASD, the arrow keys and a controller's
// left stick feed the same axes: of the three, the longest vector wins (they are never summed,
// so holding a key while touching is no faster).
//
// Axes from a drag: the offset from the centre in canvas units over handleRange, no longer
// than 1; at most deadZone long reads as none. snapX / snapY snap that axis to -1, 0 or 1 by
// eight directions (a drag within 22.5 degrees of straight up has no horizontal part).
//
// Reading the axes first takes any pointer events fed since the last read, so the reader sees
// this frame's touches whichever runs first, it or the joystick.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace ws {

class GameObject;

class VariableJoystick : public Component {
 public:
  enum class JoystickType {
    Fixed,     // the background stays where it was laid out and is always shown
    Floating,  // the background appears where the press began and stays there
    Dynamic,   // as Floating, and the background follows a finger dragged past its rim
  };

  float handleRange = 100.f;  // canvas units from the centre to full deflection
  float deadZone = 0.1f;      // 0..1 of full deflection
  bool snapX = false;
  bool snapY = false;
  JoystickType joystickType = JoystickType::Floating;
  float moveThreshold = 1.f;  // Dynamic: deflection past which the background follows
  // What the player sees: a RectTransform + Image each; the handle sits on the background.
  // Either may be empty. Their images never catch touches (the joystick turns that off).
  Ref<GameObject> background;
  Ref<GameObject> handle;

  float Horizontal() const { return Direction().x; }
  float Vertical() const { return Direction().y; }
  Vec2 Direction() const;
  // The touch part alone, and whether a finger holds the joystick.
  Vec2 TouchAxes() const;
  bool held() const;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void CatchUp() const;
  void Begin(int pointer, Vec2 pixel) const;
  void Drag(Vec2 pixel) const;
  void Release() const;
  Vec2 ToCanvas(Vec2 pixel) const;
  void PlaceBackground() const;
  void PlaceHandle(Vec2 offset) const;
  void ShowBackground(bool on) const;

  // Touch state: reading the axes catches up with the input fed so far, hence mutable.
  mutable uint64_t last_serial_ = 0;
  mutable bool held_ = false;
  mutable int pointer_ = 0;
  mutable Vec2 center_{0.f};  // canvas units
  mutable Vec2 axes_{0.f};
};

}  // namespace ws
