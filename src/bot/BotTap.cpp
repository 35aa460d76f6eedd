/*
 * Tests a button from its own state outward, first the component, then what the UI layout says of
 * it, then a raycast through the scene, and gives up at the first test that fails.
 */
#include "bot/BotTap.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiLayout.h"

namespace {
constexpr float kReadableAlpha = 0.5f;  // a button this opaque can be read and tapped
}  // namespace

std::optional<ws::Vec2> TapPoint(const ws::Scene& scene, const ws::Button* button) {
  if (!button || !button->isActiveAndEnabled() || !button->interactable) return std::nullopt;
  const ws::GameObject& object = button->gameObject();
  if (!ws::UiLayout::IsInteractable(*button) || ws::UiLayout::GroupAlpha(object) < kReadableAlpha) return std::nullopt;
  const ws::UiPlacement placement = ws::UiLayout::PlacementOf(object, ws::Input::ScreenSize());
  const ws::Vec2 middle{placement.pixels.x + placement.pixels.w * 0.5f,
                        placement.pixels.y + placement.pixels.h * 0.5f};
  // Only the middle is tried: a button covered there gives nothing, even when its edges still
  // show.
  if (ws::UiInput::ButtonFor(ws::UiInput::Raycast(scene, middle)) != button) return std::nullopt;
  return middle;
}
