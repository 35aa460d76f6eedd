/*
 * Writes the table's text for `key` into the Text on the same object, on enable and on settings
 * changes; an empty key leaves the label alone.
 */
#include "ui/LocalizedText.h"

#include "core/GameSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/Strings.h"

void LocalizedText::Awake() { GameSettings::Changed().Add(this, &LocalizedText::Apply); }

void LocalizedText::OnEnable() { Apply(); }

void LocalizedText::OnDestroy() { GameSettings::Changed().Remove(this, &LocalizedText::Apply); }

void LocalizedText::Apply() {
  if (key.empty()) return;
  if (ws::Text* text = GetComponent<ws::Text>()) text->text = strings::Tr(key);
}
