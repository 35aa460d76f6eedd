// The settings panel (ui/SettingsPanel) as scene files name it.
#include "scene/ComponentRegistry.h"
#include "ui/SettingsPanel.h"

namespace ws {

// Makes the settings panel and its two small record types known to the scene registry. Each has a
// Fields overload listing its entries, and the records are registered ahead of the panel.
void RegisterSettingsComponents(ComponentRegistry& r);

namespace {

void Fields(FieldTable<SettingsChoice>& f) {
  f.AddRequired("button", &SettingsChoice::button);
  f.AddRequired("face", &SettingsChoice::face);
  f.AddRequired("label", &SettingsChoice::label);
}

void Fields(FieldTable<SettingsText>& f) {
  f.AddRequired("text", &SettingsText::text);
  // The key is optional although the text beside it is required, so an entry may name a text
  // without a key.
  f.Add("key", &SettingsText::key);
}

void Fields(FieldTable<SettingsPanel>& f) {
  f.AddRequired("gear", &SettingsPanel::gear);
  // The choices from sound to hindi are optional, as is closeButton, while gear, resume, reset and
  // the three confirm entries are required.
  f.Add("sound", &SettingsPanel::sound);
  f.Add("music", &SettingsPanel::music);
  f.Add("vibration", &SettingsPanel::vibration);
  f.Add("cap30", &SettingsPanel::cap30);
  f.Add("cap60", &SettingsPanel::cap60);
  f.Add("english", &SettingsPanel::english);
  f.Add("hindi", &SettingsPanel::hindi);
  f.AddRequired("resume", &SettingsPanel::resume);
  f.Add("closeButton", &SettingsPanel::closeButton);
  f.AddRequired("reset", &SettingsPanel::reset);
  f.AddRequired("confirm", &SettingsPanel::confirm);
  f.AddRequired("confirmYes", &SettingsPanel::confirmYes);
  f.AddRequired("confirmNo", &SettingsPanel::confirmNo);
  f.Add("texts", &SettingsPanel::texts);
}

}  // namespace

void RegisterSettingsComponents(ComponentRegistry& r) {
  r.AddRecord<SettingsChoice>("SettingsChoice", Fields);
  r.AddRecord<SettingsText>("SettingsText", Fields);
  r.AddComponent<SettingsPanel>("SettingsPanel", Fields);
}

}  // namespace ws
