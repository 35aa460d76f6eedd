/*
 * Writes the translation of its key into the text component beside it.
 */
#include "upgrades/UpgradeLabel.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/Strings.h"

void UpgradeLabel::Refresh() {
  if (key.empty()) return;
  if (ws::Text* text = GetComponent<ws::Text>()) text->text = strings::Tr(key);
}
