#pragma once
// LocalizedText: keeps the label on its object in the player's language. The scene names
// the text by its key in the string table; the label is set when it shows and again
// whenever the language changes.
#include <string>

#include "platform/engine/Component.h"

class LocalizedText : public ws::Component {
 public:
  std::string key;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Apply();  // sets the label from the table now
};
