/*
 * Looks screens up by type in _allScreens and switches their panels; showing moves the current
 * type into _previousScreen, even if no such screen is found, while hiding changes neither field.
 */
#include "ui/UIController.h"

#include "platform/services/Log.h"

UIScreen* UIController::Find(ScreenType type) const {
  for (const ScreenCollection& row : _allScreens)
    if (row._type == type) return row._screen.get();
  return nullptr;
}

void UIController::ShowThisScreen(ScreenType type, Action) {
  _previousScreen = _currentScreen;
  _currentScreen = type;
  if (UIScreen* screen = Find(type))
    screen->AnimationPenal(true);
  else
    ws::Log::Error("no screen of type " + std::to_string(static_cast<int>(type)) + " to show");
}

void UIController::HideThisScreen(ScreenType type, Action) {
  if (UIScreen* screen = Find(type)) screen->AnimationPenal(false);
}
