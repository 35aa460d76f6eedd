#pragma once
// UIController: the screen manager. Shows and hides screens by type and
// remembers the current and the previous one.
#include <functional>
#include <vector>

#include "core/GenericS.h"
#include "ui/ScreenType.h"
#include "ui/UIScreen.h"

struct ScreenCollection {
  ws::Ref<UIScreen> _screen;
  ScreenType _type = ScreenType::SpleshScreen;
};

class UIController : public GenericS<UIController> {
 public:
  using Action = std::function<void()>;  // accepted and not used, as callers pass one

  std::vector<ScreenCollection> _allScreens;
  ScreenType _currentScreen = ScreenType::SpleshScreen;
  ScreenType _previousScreen = ScreenType::SpleshScreen;
  ScreenType _initScreen = ScreenType::SpleshScreen;

  void Start() override { ShowThisScreen(_initScreen); }
  void ShowThisScreen(ScreenType type, Action action = {});
  void HideThisScreen(ScreenType type, Action action = {});
  void OpenPreviousScreen(Action action = {}) { ShowThisScreen(_previousScreen, std::move(action)); }
  void HideCurrentScreen(Action action = {}) { HideThisScreen(_currentScreen, std::move(action)); }
  UIScreen* Find(ScreenType type) const;
};
