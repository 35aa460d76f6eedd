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
};
