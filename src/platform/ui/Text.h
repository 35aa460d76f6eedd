#pragma once
// A text label (screen or world space). The renderer draws whatever it holds.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace ws {

class Text : public Component {
 public:
  std::string text;
  Vec4 color{1.f, 1.f, 1.f, 1.f};
  float fontSize = 32.f;
};

}  // namespace ws
