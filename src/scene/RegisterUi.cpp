// The screens and HUD components (ui/) as scene files name them.
#include "scene/ComponentRegistry.h"
#include "ui/HudFeedback.h"
#include "ui/Screens.h"
#include "ui/UIController.h"
#include "ui/UIScreen.h"
#include "ui/UIToast.h"

namespace ws {

namespace {

// One entry pairs a screen with its ScreenType. It is registered with AddRecord, unlike the
// components below. Neither key is required, so an entry without a _screen is not reported.
void Fields(FieldTable<ScreenCollection>& f) {
  f.Add("_screen", &ScreenCollection::_screen);
  f.Add("_type", &ScreenCollection::_type);
}

// The current and previous screens can be set from a scene file like the list itself. None of the
// four is required, so a controller without an _initScreen builds without an error.
void Fields(FieldTable<UIController>& f) {
  f.Add("_allScreens", &UIController::_allScreens);
  f.Add("_currentScreen", &UIController::_currentScreen);
  f.Add("_previousScreen", &UIController::_previousScreen);
  f.Add("_initScreen", &UIController::_initScreen);
}

// canvas may be left out, but Listofanimation must be wired or the build reports it.
void Fields(FieldTable<UIScreen>& f) {
  f.Add("canvas", &UIScreen::canvas);
  f.AddRequired("Listofanimation", &UIScreen::Listofanimation);
}

// The progress bar and the loading member must be wired; the two plain settings, loadingtime and
// timer, keep their starting values when absent.
void Fields(FieldTable<SpleshScreen>& f) {
  f.AddRequired("progressBar", &SpleshScreen::progressBar);
  f.Add("loadingtime", &SpleshScreen::loadingtime);
  f.AddRequired("loading", &SpleshScreen::loading);
  f.Add("timer", &SpleshScreen::timer);
}

void Fields(FieldTable<MainMenuScreen>& f) {
  f.AddRequired("Start_btn", &MainMenuScreen::Start_btn);
}

void Fields(FieldTable<GamePlayScreen>& f) { f.Add("level", &GamePlayScreen::level); }

// The button and its tween are both required, so wiring Next_btn alone still gives one error, for
// nextTween.
void Fields(FieldTable<LevelCompleteScreen>& f) {
  f.AddRequired("Next_btn", &LevelCompleteScreen::Next_btn);
  f.AddRequired("nextTween", &LevelCompleteScreen::nextTween);
  f.Add("level", &LevelCompleteScreen::level);
}

void Fields(FieldTable<GameOverScreen>& f) { f.AddRequired("Retrybtn", &GameOverScreen::Retrybtn); }

// The parts the toast is drawn with are required, while the positive and negative looks are
// optional. A toast without m_BG is reported; one without m_PositiveBG is not.
void Fields(FieldTable<UIToast>& f) {
  f.AddRequired("m_CanvasGroup", &UIToast::m_CanvasGroup);
  f.AddRequired("m_MsgText", &UIToast::m_MsgText);
  f.Add("m_PositiveColor", &UIToast::m_PositiveColor);
  f.Add("m_NagativeColor", &UIToast::m_NagativeColor);
  f.AddRequired("m_BG", &UIToast::m_BG);
  f.AddRequired("m_Exclamation", &UIToast::m_Exclamation);
  f.Add("m_PositiveBG", &UIToast::m_PositiveBG);
  // Scene files write m_NagattiveBG with a double t but m_NagativeColor with one. The keys must be
  // kept exactly so.
  f.Add("m_NagattiveBG", &UIToast::m_NagattiveBG);
  f.Add("m_PositiveExclamation", &UIToast::m_PositiveExclamation);
  f.Add("m_NagattiveExclamation", &UIToast::m_NagattiveExclamation);
}

void Fields(FieldTable<ZoomInoutPopup>& f) {
  f.Add("PopUp", &ZoomInoutPopup::PopUp);
  f.Add("MaxScale", &ZoomInoutPopup::MaxScale);
  f.Add("issortdistance", &ZoomInoutPopup::issortdistance);
}

// "Text" is a key of this component, not a class name, so it does not clash with a component class
// of that name.
void Fields(FieldTable<TaxtANim>& f) {
  f.Add("Text", &TaxtANim::Text);
  f.Add("fadeIncolor", &TaxtANim::fadeIncolor);
  f.Add("fadeOutColor", &TaxtANim::fadeOutColor);
}

void Fields(FieldTable<EnvironmentHandller>& f) {
  f.Add("_ALlObejcts", &EnvironmentHandller::_ALlObejcts);
}

// A single optional number: a scene that leaves speed out gets the member's starting value.
void Fields(FieldTable<RotaterY>& f) { f.Add("speed", &RotaterY::speed); }

// targetMaterial is optional, so a scroller without one passes the wiring check.
void Fields(FieldTable<UvScroller>& f) {
  f.Add("targetMaterial", &UvScroller::targetMaterial);
  f.Add("speedX", &UvScroller::speedX);
  f.Add("speedY", &UvScroller::speedY);
}

}  // namespace

// Maps the text in a scene file to each enumerator by name and not by number, so reordering
// ScreenType does not change what existing files mean. A new screen type needs a line here before
// a scene can name it.
void RegisterUiComponents(ComponentRegistry& r) {
  r.AddEnum<ScreenType>("ScreenType", {{"SpleshScreen", ScreenType::SpleshScreen},
                                       {"MainMenuScreen", ScreenType::MainMenuScreen},
                                       {"GamePlayScreen", ScreenType::GamePlayScreen},
                                       {"LevelCompleteScreen", ScreenType::LevelCompleteScreen},
                                       {"CleaningGame", ScreenType::CleaningGame},
                                       {"UpgradePopUp", ScreenType::UpgradePopUp},
                                       {"playerUpgrade", ScreenType::playerUpgrade},
                                       {"SettingsPanel", ScreenType::SettingsPanel}});
  r.AddRecord<ScreenCollection>("ScreenCollection", Fields);
  // "UIController" and the names below are the keys scene files use under "components". Some, such
  // as "SpleshScreen", are also ScreenType texts; that one is a field's value and this one a class
  // name, so the two uses stay apart.
  r.AddComponent<UIController>("UIController", Fields);
  r.AddComponent<UIScreen>("UIScreen", Fields);
  r.AddComponent<SpleshScreen>("SpleshScreen", Fields);
  r.AddComponent<MainMenuScreen>("MainMenuScreen", Fields);
  r.AddComponent<GamePlayScreen>("GamePlayScreen", Fields);
  r.AddComponent<LevelCompleteScreen>("LevelCompleteScreen", Fields);
  r.AddComponent<GameOverScreen>("GameOverScreen", Fields);
  r.AddComponent<UIToast>("UIToast", Fields);
  r.AddComponent<ZoomInoutPopup>("ZoomInoutPopup", Fields);
  r.AddComponent<TaxtANim>("TaxtANim", Fields);
  r.AddComponent<EnvironmentHandller>("EnvironmentHandller", Fields);
  r.AddComponent<RotaterY>("RotaterY", Fields);
  r.AddComponent<UvScroller>("UvScroller", Fields);
}

}  // namespace ws
