#pragma once
// The HUD's own texts in both languages. Every file in assets/strings/ is a JSON object of
// keys, each {"en": "...", "hi": "..."}; an area adds its own file. Tr() gives the text in the
// player's language (GameSettings), the English one when the other is missing, and the key
// itself (with one log line per key) when the key is unknown.
#include <string>
#include <string_view>

#include "core/GameSettings.h"

namespace strings {

const std::string& Tr(std::string_view key);
const std::string& Tr(std::string_view key, Language language);
bool Has(std::string_view key);
void LoadFolder(const std::string& folder);  // replaces the table; done on first use otherwise

}  // namespace strings
