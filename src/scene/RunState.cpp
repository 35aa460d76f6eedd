/*
 * Keeps one table of the process-wide statics and runs the resets it holds, from top to bottom.
 * RunStatics() builds the table on first use and ResetRunState() walks it, so adding a row with a
 * function is all it takes to have another static reset. Rows with nullptr have no effect at run
 * time and serve as a record. Several resets leave a pointer empty, so whatever a session sets for
 * itself, such as its template bank, has to be set after ResetRunState().
 */
#include "scene/RunState.h"

#include "core/Events.h"
#include "core/GD.h"
#include "core/GenericS.h"
#include "core/TimingClass.h"
#include "platform/graphics/Camera.h"
#include "platform/input/Input.h"
#include "platform/services/Audio.h"
#include "platform/ui/UiInput.h"
#include "player/CameraHelpers.h"
#include "scene/TemplateBank.h"
#include "tutorial/TutorialManager.h"
#include "ui/HudFeedback.h"
#include "ui/SettingsPanel.h"

namespace ws {

// The list is a function-local static: it is built once, on the first call, and the reference
// returned stays good for the rest of the process.
const std::vector<RunStatic>& RunStatics() {
  // Each row is name, reset, reason. The lambdas capture nothing, which is what lets them convert
  // to the plain function pointer in RunStatic; one that captured a variable would not compile.
  static const std::vector<RunStatic> kList = {
      // Reset for every run.
      {"Input (pointers, keys, stick)", [] { Input::Reset(); },
       "a held key or finger of the last run must not walk the player; screen size and "
       "debug keys are the window's and stay"},
      {"UiInput (pressed buttons)", [] { UiInput::Reset(); },
       "a press begun in the last run must not click in this one"},
      {"CameraBrain (live camera, blend)", [] { CameraBrain::Reset(); },
       "the view starts from this scene's cameras"},
      {"TemplateBank::Current", [] { TemplateBank::SetCurrent(nullptr); },
       "the session sets its own bank right after"},
      {"Events (the event hub)", [] { Events::Reset(); },
       "listeners of the last scene are gone; the hub starts with its starting listeners"},
      {"GD (game globals)", [] { GD::Reset(); }, "back to their defaults"},
      {"TimingClass::OnUpdate (the shared tick)", [] { TimingClass::OnUpdate.Clear(); },
       "ticked components of the last scene are gone"},
      {"GenericS<T>::instance (every singleton's cache)", [] { singleton::ResetCaches(); },
       "each singleton is found again in the new scene"},
      {"TutorialManager::Instance", [] { TutorialManager::Instance.reset(); },
       "reports go nowhere until this scene's tutorial wakes"},
      {"GlobalAnimCam::instnace", [] { GlobalAnimCam::instnace.reset(); },
       "set again when this scene's close-up camera wakes"},
      {"TaxtANim::instance", [] { TaxtANim::instance.reset(); },
       "set again when this scene's floating text wakes"},
      {"Audio play counts", [] { Audio::ResetPlayCounts(); }, "a run counts its own sounds"},
      {"SettingsPanel reset request", [] { SettingsPanel::ForgetResetRequest(); },
       "a reset asked for in the last run must not wipe this one"},
      // Seeded or set by the session itself.
      {"Random (the seeded generator)", nullptr, "the session seeds it"},
      {"Services (data folder, preferences, settings)", nullptr, "the session sets them"},
      {"GameSettings (the player's settings)", nullptr,
       "the session loads them from its preference store right after"},
      // The process's, not a run's.
      {"Scene::Current", nullptr, "each scene makes itself current and hands back on its end"},
      {"ComponentRegistry", nullptr, "the class table, filled once"},
      {"ClipBank (generated sounds)", nullptr, "the same clips every run"},
      {"Camera list", nullptr, "cameras join and leave it themselves"},
      {"NavigationWorld registry", nullptr, "one entry per live scene, removed with it"},
      {"Audio device, Haptics backend", nullptr, "the app's wiring, made once"},
      {"Log", nullptr, "one log for the process; its error count is the run report's"},
      {"Time without a scene, tweens without a scene", nullptr,
       "only start-up code reaches them; nothing of a run lands there"},
      {"UI icon reports (render)", nullptr, "each missing icon is reported once per process"},
      {"Input event serial", nullptr, "never repeats, so a stale event is never taken twice"},
  };
  // Callers get the shared list itself, as const, so it can be listed or checked but not changed.
  return kList;
}

// Runs the functions in list order and skips rows without one: "Input" is reset, "Random" is
// passed over. Calling it twice in a row just repeats the resets.
void ResetRunState() {
  for (const RunStatic& s : RunStatics())
    if (s.reset) s.reset();
}

}  // namespace ws
