#pragma once
// The UI model: canvases, rect transforms, images, texts, buttons and canvas
// groups. It lives and is tested headless; render/ draws whatever it holds.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Multicast.h"
#include "platform/ui/Text.h"

namespace ws {

// A screen-space rectangle in canvas units (origin bottom-left, y up). The layout also hands
// out window-pixel boxes in this shape; see UiPlacement::pixels for their orientation.
struct UiRect {
  float x = 0.f, y = 0.f, w = 0.f, h = 0.f;
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

class Canvas : public Component {
 public:
  enum class Mode { kScreenOverlay, kWorldSpace };
  Mode renderMode = Mode::kScreenOverlay;
  int sortingOrder = 0;
  // Screen canvases are laid out on this reference size and scaled to the
  // window, matching its width (portrait phone layouts).
  Vec2 referenceResolution{1080.f, 1920.f};
  // World canvases: metres per canvas unit; they face the camera (billboards).
  float worldScale = 0.01f;
  bool billboard = true;
};

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0.f, 0.f};
  Vec2 sizeDelta{100.f, 100.f};
  float rotation = 0.f;  // degrees about the screen normal
  Vec2 scale{1.f, 1.f};
};

class Image : public Component {
 public:
  enum class Shape { kRect, kRoundedRect, kCircle, kIcon };
  enum class FillMethod { kNone, kHorizontal, kVertical, kRadial360 };
  Vec4 color{1.f, 1.f, 1.f, 1.f};
  Shape shape = Shape::kRoundedRect;
  std::string icon;  // kIcon: a named procedural icon ("coin", "star", "ticket", ...)
  FillMethod fillMethod = FillMethod::kNone;
  float fillAmount = 1.f;
  int fillOrigin = 0;
  bool raycastTarget = true;
  Vec4 outlineColor{0.f, 0.f, 0.f, 0.f};
  float outlineWidth = 0.f;
};

class Button : public Component {
 public:
  Multicast<> onClick;
  bool interactable = true;
  // Presses the button as a click would (used by input and by the bot): raises onClick when
  // interactable. Whether its canvas groups let it be clicked is UiLayout::IsInteractable.
  void Click();
  // Raised after any button's click (the tap's sound listens).
  static Multicast<>& AnyClicked();
  // A pointer went down on it and has not been released yet (the renderer shows it pressed).
  bool isPressed = false;
};

class CanvasGroup : public Component {
 public:
  float alpha = 1.f;
  bool blocksRaycasts = true;
  bool interactable = true;
};

}  // namespace ws
