#pragma once
// Screens by number.
enum class ScreenType {
  SpleshScreen = 0,
  MainMenuScreen = 1,
  GamePlayScreen = 2,
  LevelCompleteScreen = 3,
  CleaningGame = 4,
  UpgradePopUp = 5,
  playerUpgrade = 7,
  AdPanel = 8,         // the rewarded ad stand-in, full screen
  SettingsPanel = 9,   // the gear's panel; opening it pauses the game
  AwayPopUp = 10,      // "While you were away": staff earnings on return
};
