#include "ui/SettingsPanel.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "platform/storage/PreferenceStore.h"
#include "ui/Strings.h"
#include "ui/UIController.h"

namespace {

constexpr float kPausedTimeScale = 0.f;  // the clock stands still while the panel is open

// Faces: a switch is green when on and slate when off; the chosen option of a choice is blue.
// Labels on them are white except on an unchosen option, which is light with dark text.
const ws::Vec4 kSwitchOn{0.235f, 0.769f, 0.420f, 1.f};   // #3cc46b
const ws::Vec4 kSwitchOff{0.467f, 0.506f, 0.580f, 1.f};  // #778194
const ws::Vec4 kChosen{0.118f, 0.435f, 0.851f, 1.f};     // #1e6fd9
const ws::Vec4 kNotChosen{0.875f, 0.902f, 0.949f, 1.f};  // #dfe6f2
const ws::Vec4 kLightLabel{1.f, 1.f, 1.f, 1.f};
const ws::Vec4 kDarkLabel{0.141f, 0.188f, 0.290f, 1.f};  // #24304a

constexpr const char* kOnKey = "settings.on";
constexpr const char* kOffKey = "settings.off";

void Listen(const ws::Ref<ws::Button>& button, SettingsPanel* panel, void (SettingsPanel::*method)()) {
  if (auto* b = button.get()) b->onClick.Add(panel, method);
}
void Listen(const SettingsChoice& choice, SettingsPanel* panel, void (SettingsPanel::*method)()) {
  Listen(choice.button, panel, method);
}

void PaintSwitch(const SettingsChoice& choice, bool on) {
  if (auto* face = choice.face.get()) face->color = on ? kSwitchOn : kSwitchOff;
  if (auto* label = choice.label.get()) {
    label->text = strings::Tr(on ? kOnKey : kOffKey);
    label->color = kLightLabel;
  }
}

// An option keeps its own label text (a number, a language's own name); only colours change.
void PaintOption(const SettingsChoice& choice, bool chosen) {
  if (auto* face = choice.face.get()) face->color = chosen ? kChosen : kNotChosen;
  if (auto* label = choice.label.get()) label->color = chosen ? kLightLabel : kDarkLabel;
}

}  // namespace

void SettingsPanel::Start() {
  Listen(gear, this, &SettingsPanel::Open);
  Listen(sound, this, &SettingsPanel::OnSound);
  Listen(music, this, &SettingsPanel::OnMusic);
  Listen(vibration, this, &SettingsPanel::OnVibration);
  Listen(cap30, this, &SettingsPanel::OnCap30);
  Listen(cap60, this, &SettingsPanel::OnCap60);
  Listen(english, this, &SettingsPanel::OnEnglish);
  Listen(hindi, this, &SettingsPanel::OnHindi);
  Listen(resume, this, &SettingsPanel::Close);
  Listen(closeButton, this, &SettingsPanel::Close);
  Listen(reset, this, &SettingsPanel::AskReset);
  Listen(confirmYes, this, &SettingsPanel::ConfirmReset);
  Listen(confirmNo, this, &SettingsPanel::CancelReset);
  GameSettings::Changed().Add(this, &SettingsPanel::Refresh);
  if (auto* card = confirm.get()) card->SetActive(false);
  Refresh();
}

void SettingsPanel::OnDestroy() { GameSettings::Changed().Remove(this, &SettingsPanel::Refresh); }

void SettingsPanel::Update() {
  if (!ws::Input::GetKeyDown(ws::Key::kEscape)) return;
  if (open_) {
    Close();
    return;
  }
  // Not over the loading screen: there is no station to pause yet.
  UIController* ui = GenericS<UIController>::Find();
  if (ui && ui->_currentScreen == ScreenType::SpleshScreen) return;
  Open();
}

void SettingsPanel::Open() {
  if (open_) return;
  open_ = true;
  resume_time_scale_ = ws::Time::timeScale();
  ws::Time::SetTimeScale(kPausedTimeScale);
  if (UIController* ui = GenericS<UIController>::Find()) {
    was_current_ = ui->_currentScreen;
    was_previous_ = ui->_previousScreen;
    ui->ShowThisScreen(ScreenType::SettingsPanel);
  }
  if (auto* card = confirm.get()) card->SetActive(false);
  Refresh();
  // What the game keeps on going to the background, kept now: a player who pauses and then
  // closes the window loses nothing.
  scene().SendApplicationPause(true);
  ws::Services::Prefs().Flush();
}

void SettingsPanel::Close() {
  if (!open_) return;
  open_ = false;
  if (auto* card = confirm.get()) card->SetActive(false);
  if (UIController* ui = GenericS<UIController>::Find()) {
    ui->HideThisScreen(ScreenType::SettingsPanel);
    ui->_currentScreen = was_current_;
    ui->_previousScreen = was_previous_;
  }
  scene().SendApplicationPause(false);
  ws::Time::SetTimeScale(resume_time_scale_);
}

void SettingsPanel::AskReset() {
  if (auto* card = confirm.get()) card->SetActive(true);
}

void SettingsPanel::CancelReset() {
  if (auto* card = confirm.get()) card->SetActive(false);
}

void SettingsPanel::ConfirmReset() {
  if (!open_ || reset_requested_) return;
  reset_requested_ = true;
  ws::Log::Info("settings: reset progress confirmed; the station starts afresh");
}

bool SettingsPanel::TakeResetRequest() {
  const bool requested = reset_requested_;
  reset_requested_ = false;
  return requested;
}

void SettingsPanel::Toggle(bool PlayerSettings::*field) {
  PlayerSettings s = GameSettings::Current();
  s.*field = !(s.*field);
  GameSettings::Set(s);
}

void SettingsPanel::SetFrameCap(int cap) {
  PlayerSettings s = GameSettings::Current();
  if (s.frameCap == cap) return;
  s.frameCap = cap;
  GameSettings::Set(s);
}

void SettingsPanel::SetLanguage(Language language) {
  PlayerSettings s = GameSettings::Current();
  if (s.language == language) return;
  s.language = language;
  GameSettings::LanguageForThisRun().reset();  // the player's own pick, stored from now on
  GameSettings::Set(s);
}

void SettingsPanel::Refresh() {
  const PlayerSettings& s = GameSettings::Current();
  PaintSwitch(sound, s.sound);
  PaintSwitch(music, s.music);
  PaintSwitch(vibration, s.vibration);
  PaintOption(cap30, s.frameCap == PlayerSettings::kBatteryFrameCap);
  PaintOption(cap60, s.frameCap == PlayerSettings::kSmoothFrameCap);
  PaintOption(english, s.language == Language::English);
  PaintOption(hindi, s.language == Language::Hindi);
  for (const SettingsText& t : texts)
    if (auto* text = t.text.get()) text->text = strings::Tr(t.key);
}
