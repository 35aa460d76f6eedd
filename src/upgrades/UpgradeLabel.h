#pragma once
// UpgradeLabel: a fixed text of the upgrade counter and its screen (a title, a row's name, a
// caption) in the player's language. It is the station's usual translated label under the name
// the kiosk's scene files give it, so it follows a change of language like every other text.
#include "ui/LocalizedText.h"

class UpgradeLabel : public LocalizedText {};
