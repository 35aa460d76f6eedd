#pragma once
// ShortingGamemanager: the seat sorting game inside a coach. Twenty passengers sit on two rows
// of ten numbered seats; a few are pulled out into the aisle, and the player taps each one and
// then its own seat (marked by a pulsing yellow ring) to walk it home. When everyone sits on
// their own seat the player is back on the platform, with a small reward.
#include <string>
#include <vector>

#include "core/GenericS.h"
#include "platform/engine/Routine.h"

class CamFollower;
class character;
class grid_manager;
class tile;

class ShortingGamemanager : public GenericS<ShortingGamemanager> {
 public:
  static constexpr int kSeatsPerRow = 10;
  static constexpr int kMinAisleTiles = 24;
  static constexpr int kFigures = 2 * kSeatsPerRow;
  static constexpr float kClearWait = 0.2f;      // the board empties, then everyone sits
  static constexpr float kPullOutDelay = 0.15f;  // after the seating
  static constexpr float kCameraDelay = 0.2f;    // after the pull-out
  static constexpr int kFewestSpots = 6;         // aisle spots drawn per game: 6 or 7
  static constexpr int kMostSpots = 7;
  static constexpr int kFewestPicks = 3;  // seats emptied per game after the tutorial: 3 or 4
  static constexpr int kMostPicks = 4;
  static constexpr int kTutorialPicks = 2;
  static constexpr float kFirstWinCheck = 4.f;  // after the pull-out
  static constexpr float kWinCheckEvery = 1.f;
  static constexpr const char* kLeftRow = "A";
  static constexpr const char* kRightRow = "B";

  std::vector<ws::Ref<tile>> _leftTiles;
  std::vector<ws::Ref<tile>> _rigtTiles;
  std::vector<ws::Ref<tile>> _centerTiles;
  std::vector<ws::Ref<tile>> positionsTile;
  ws::Ref<ws::GameObject> backTrainPose;
  ws::Ref<ws::GameObject> player;
  ws::Ref<ws::GameObject> shortingCam;
  ws::Ref<ws::GameObject> PositionIndicator;
  ws::Ref<ws::GameObject> tutorialHand;
  ws::Ref<CamFollower> _cfollow;   // the follow camera catches up with the player's return
  ws::Ref<ws::GameObject> banner;  // the game's title over the coach, shown while it plays
  int winReward = 0;               // coins for a won game
  int offerEveryTrain = 0;         // a zone worked by hand asks for sorting every this many trains (0: never)

  std::vector<ws::Ref<character>> Players;
  std::vector<int> randomNumbers;
  bool isWinChek = false;

  void Update() override;

  void SetForShortingGame();
  void SetRandom();
  void SETCAM();
  void SetPositionIndiCator(const std::string& id);
  void SetTutorialHand(tile* tt1);
  void ChekForWIn();
  void BackToTrain();
  void HideMarkers();

  // The game holds the player (from the set-up to the return).
  bool playing() const { return playing_; }
  int gamesWon() const { return games_won_; }
  // Seconds spent in games, the one under way included.
  double SecondsPlayed() const;

 private:
  ws::Routine SetUp();
  void Seat(std::vector<ws::Ref<tile>>& row, int first_figure, const char* label);
  bool TutorialRunning() const;
  ws::RoutineHandle setup_;
  bool playing_ = false;
  double started_at_ = 0.0;
  double seconds_played_ = 0.0;
  int games_won_ = 0;
};
