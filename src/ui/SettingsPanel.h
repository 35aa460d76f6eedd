#pragma once
// SettingsPanel: the gear's screen. It shows the player's settings (GameSettings) and changes
// one at a tap: sound effects, music and vibration switches, the frame-rate cap and the
// language. Opening it (the gear on the HUD, Escape, a controller's start button) pauses the
// game: the clock stops (time scale 0) and the game saves as it does when the app goes to the
// background; closing it puts the clock back as it was, so play resumes exactly where it stood.
// "Reset progress" asks first; yes leaves a request that the session takes after this frame,
// when it clears the progress and starts the station afresh.
#include <string>
#include <vector>

#include "core/GameSettings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Ui.h"
#include "ui/ScreenType.h"

// One switch, or one option of a choice: the button, its face and its label.
struct SettingsChoice {
  ws::Ref<ws::Button> button;
  ws::Ref<ws::Image> face;
  ws::Ref<ws::Text> label;
};

// A label that shows the text of `key` in the player's language.
struct SettingsText {
  ws::Ref<ws::Text> text;
  std::string key;
};

class SettingsPanel : public ws::Component {
 public:
  ws::Ref<ws::Button> gear;  // on the gameplay HUD
  SettingsChoice sound;
  SettingsChoice music;
  SettingsChoice vibration;
  SettingsChoice cap30;
  SettingsChoice cap60;
  SettingsChoice english;
  SettingsChoice hindi;
  ws::Ref<ws::Button> resume;
  ws::Ref<ws::Button> closeButton;
  ws::Ref<ws::Button> reset;
  ws::Ref<ws::GameObject> confirm;  // the "are you sure?" card, shown over the panel
  ws::Ref<ws::Button> confirmYes;
  ws::Ref<ws::Button> confirmNo;
  std::vector<SettingsText> texts;

  void Start() override;
  void OnDestroy() override;
  void Update() override;

  void Open();
  void Close();
  bool isOpen() const { return open_; }
  void AskReset();
  void CancelReset();
  void ConfirmReset();

  // The session's side of "Reset progress": true once per confirmed reset.
  static bool TakeResetRequest();
  static void ForgetResetRequest() { reset_requested_ = false; }

 private:
  void Toggle(bool PlayerSettings::*field);
  void SetFrameCap(int cap);
  void SetLanguage(Language language);
  void OnSound() { Toggle(&PlayerSettings::sound); }
  void OnMusic() { Toggle(&PlayerSettings::music); }
  void OnVibration() { Toggle(&PlayerSettings::vibration); }
  void OnCap30() { SetFrameCap(PlayerSettings::kBatteryFrameCap); }
  void OnCap60() { SetFrameCap(PlayerSettings::kSmoothFrameCap); }
  void OnEnglish() { SetLanguage(Language::English); }
  void OnHindi() { SetLanguage(Language::Hindi); }
  void Refresh();

  bool open_ = false;
  float resume_time_scale_ = 1.f;
  ScreenType was_current_ = ScreenType::GamePlayScreen;
  ScreenType was_previous_ = ScreenType::GamePlayScreen;
  static inline bool reset_requested_ = false;
};
