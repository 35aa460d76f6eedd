#include "core/Events.h"

void Events::Reset() {
  OnUPdateUI.Clear();
  DoorOpenEvent.Clear();
  OnGameReset.Clear();
  OnNextLevel.Clear();
  OnLevelSetup.Clear();
  OnGameFinish.Clear();
  OnGameOver.Clear();
  OnGameStart.Clear();
  SeatAdd.Clear();
  OnTutorialDone.Clear();
  OnLeftTrainDeparted.Clear();
  OnGameStart.Add([] {});
  OnGameReset.Add([] {});
  OnNextLevel.Add([] {});
  OnUPdateUI.Add([] {});
}

namespace {
// The hub starts with its starting listeners, before any scene exists.
struct EventsStartingListeners {
  EventsStartingListeners() { Events::Reset(); }
} g_events_starting_listeners;
}  // namespace
