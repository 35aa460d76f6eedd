#include "platform/ui/Ui.h"

namespace ws {

void Button::Click() {
  if (!interactable) return;
  onClick.Invoke();
}

}  // namespace ws
