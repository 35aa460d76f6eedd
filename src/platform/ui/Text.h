#pragma once
// A text label (screen or world space). The renderer draws whatever it holds.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace ws {

class Text : public Component {
 public:
  enum class Align { kLeft, kCenter, kRight };
  std::string text;
  Vec4 color{1.f, 1.f, 1.f, 1.f};
  float fontSize = 32.f;
  Align alignment = Align::kCenter;
  bool bold = true;
  Vec4 outlineColor{0.f, 0.f, 0.f, 0.85f};
  float outlineWidth = 3.f;  // canvas units; 0 for none
  bool richText = false;
  // Labels let touches through unless asked; a text on a button object catches them anyway.
  bool raycastTarget = false;
};

}  // namespace ws
