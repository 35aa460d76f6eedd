#pragma once
// Events: the game's global event hub. Raising a member calls its listeners
// in the order they were added.
#include "platform/engine/Multicast.h"

class Events {
 public:
  static inline ws::Multicast<> OnUPdateUI;       // coins rose: pads re-check what is affordable
  static inline ws::Multicast<bool> DoorOpenEvent;  // train doors: true = open
  static inline ws::Multicast<> OnGameReset;
  static inline ws::Multicast<> OnNextLevel;
  static inline ws::Multicast<int> OnLevelSetup;
  static inline ws::Multicast<> OnGameFinish;
  static inline ws::Multicast<> OnGameOver;
  static inline ws::Multicast<> OnGameStart;
  static inline ws::Multicast<> OnLeftTrainDeparted;  // the left train has pulled out
  static inline ws::Multicast<bool> SeatAdd;
  static inline ws::Multicast<> OnTutorialDone;  // the tutorial's last step is finished

  static void ResetUI() { OnUPdateUI(); }
  static void DoorEventFun(bool open) { DoorOpenEvent(open); }
  static void LevelReset() { OnGameReset(); }
  static void Nextlevel() { OnNextLevel(); }
  static void LevelSetup(int level) { OnLevelSetup(level); }
  static void GameFinish() { OnGameFinish(); }
  static void GameOver() { OnGameOver(); }
  static void StartGame() { OnGameStart(); }
  static void AddTable(bool on) { SeatAdd(on); }
  static void TutorialDone() { OnTutorialDone(); }

  // Back to the starting listeners: one empty listener on OnGameStart,
  // OnGameReset, OnNextLevel and OnUPdateUI, nothing on the rest. Done when a
  // scene is brought up, so listeners of an earlier scene never linger.
  static void Reset();
};
