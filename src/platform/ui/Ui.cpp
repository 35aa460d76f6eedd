/*
 * Raises a button's own onClick first, then the signal shared by all buttons.
 */
#include "platform/ui/Ui.h"

namespace ws {

void Button::Click() {
  if (!interactable) return;
  onClick.Invoke();
  AnyClicked().Invoke();
}

Multicast<>& Button::AnyClicked() {
  static Multicast<> clicked;
  return clicked;
}

}  // namespace ws
