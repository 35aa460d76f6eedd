/*
 * Runs one sorting game from set-up to reward. SetForShortingGame starts the SetUp routine, which
 * empties the board, seats the figures, moves a few to the aisle through SetRandom and then
 * switches the view in SETCAM. From then on a repeating ChekForWIn polls isSet on the figures in
 * Players, and BackToTrain closes the game. The tutorial changes the number of picks and where the
 * hand points.
 */
#include "minigames/ShortingGamemanager.h"

#include <algorithm>

#include "core/GD.h"
#include "minigames/MiniGameView.h"
#include "minigames/SelectionANimation.h"
#include "minigames/character.h"
#include "minigames/grid_manager.h"
#include "minigames/tile.h"
#include "persistence/PrefKeys.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "platform/ui/Ui.h"
#include "player/PlayerController.h"
#include "tutorial/TutorialManager.h"
#include "ui/UIController.h"

namespace {
void SetActive(const ws::Ref<ws::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}
}  // namespace

bool ShortingGamemanager::TutorialRunning() const { return !pref::TutorialComplete(); }

void ShortingGamemanager::Update() {
  if (ws::Input::DebugKeys() && ws::Input::GetKeyDown(ws::Key::kF)) SetForShortingGame();
}

double ShortingGamemanager::SecondsPlayed() const {
  // BackToTrain adds the running span to the total and clears playing_ together, so no span is
  // counted twice.
  return seconds_played_ + (playing_ ? ws::Time::time() - started_at_ : 0.0);
}

void ShortingGamemanager::SetForShortingGame() {
  // A restart during a game keeps the first start time, so the seconds already played still count.
  if (!playing_) started_at_ = ws::Time::time();
  playing_ = true;
  // The old win check and any unfinished set-up end first; otherwise they would act on the board
  // while the new set-up rebuilds it.
  CancelInvoke("ChekForWIn");
  if (setup_) StopRoutine(setup_);
  setup_ = StartRoutine(SetUp());
}

// Fills one row: seat i takes figure first_figure + i, so the right row's first seat takes figure
// 10 and the label B1. An empty seat or figure is skipped without shifting the numbers of the
// others.
void ShortingGamemanager::Seat(std::vector<ws::Ref<tile>>& row, int first_figure, const char* label) {
  grid_manager* board = grid_manager::Find();
  for (int i = 0; i < kSeatsPerRow && i < static_cast<int>(row.size()); ++i) {
    tile* seat = row[static_cast<size_t>(i)].get();
    if (!seat) continue;
    seat->isSeat = true;
    // Seats start locked, and the board ignores taps on them until SetRandom unlocks the ones it
    // draws.
    if (seat->btn) seat->btn->interactable = false;
    const size_t f = static_cast<size_t>(first_figure + i);
    character* figure = board && f < board->db_chars.size() ? board->db_chars[f].get() : nullptr;
    if (!figure) continue;
    // Ends a walk left over from an earlier game, which character::Update would otherwise carry on
    // from the new seat.
    figure->moving = figure->moving_tiles = false;
    figure->SetTile(true, seat, label + std::to_string(i + 1));
    Players.push_back(figure->ref<character>());
  }
}

ws::Routine ShortingGamemanager::SetUp() {
  GD::isStadyCam = true;
  grid_manager* board = grid_manager::Find();
  if (board) {
    board->ResetAfterPose();
    board->ClearTile();
  }
  co_await ws::WaitForSeconds{kClearWait};
  // Cleared once here because Seat appends and runs once for each row.
  Players.clear();
  if (board && static_cast<int>(board->db_chars.size()) < kFigures)
    ws::Log::Error("ShortingGamemanager: the board has " + std::to_string(board->db_chars.size()) +
                   " figures, the coach seats " + std::to_string(kFigures));
  Seat(_leftTiles, 0, kLeftRow);
  Seat(_rigtTiles, kSeatsPerRow, kRightRow);
  co_await ws::WaitForSeconds{kPullOutDelay};
  SetRandom();
  co_await ws::WaitForSeconds{kCameraDelay};
  SETCAM();
}

void ShortingGamemanager::SetRandom() {
  isWinChek = true;
  randomNumbers.clear();
  const int spots = static_cast<int>(_centerTiles.size());
  // The draw gives 6 or 7, cut down to the size of the aisle: with 5 centre tiles it is 5.
  const int draw = std::min(ws::Random::Range(kFewestSpots, kMostSpots + 1), spots);
  std::vector<int> left;
  for (int i = 0; i < spots; ++i) left.push_back(i);
  for (int n = 0; n < draw; ++n) {
    // Each drawn index leaves the list, so no two passengers are sent to the same aisle tile.
    const int at = ws::Random::Range(0, static_cast<int>(left.size()));
    randomNumbers.push_back(left[static_cast<size_t>(at)]);
    left.erase(left.begin() + at);
  }
  const bool tutorial = TutorialRunning();
  for (int k = 0; k < static_cast<int>(randomNumbers.size()); ++k) {
    // Outside the tutorial the limit is drawn again on each pass: k = 0 to 2 go on, k = 3 goes on
    // only if 4 comes up, and k = 4 stops.
    if (tutorial ? k >= kTutorialPicks : k >= ws::Random::Range(kFewestPicks, kMostPicks + 1)) break;
    const bool right = ws::Random::Range(0, 2) == 1;
    std::vector<ws::Ref<tile>>& row = right ? _rigtTiles : _leftTiles;
    if (row.empty()) continue;
    tile* seat = row[static_cast<size_t>(ws::Random::Range(0, static_cast<int>(row.size())))].get();
    if (!seat) continue;
    if (seat->btn) seat->btn->interactable = true;
    if (tutorial)
      ws::Log::Info("ttile    " + seat->name());
    else if (right)
      ws::Log::Info(seat->name());
    character* sitter = nullptr;
    for (auto& c : seat->db_chars)
      if (c) sitter = c.get();
    if (!sitter) continue;  // picked before: it already stands in the aisle
    tile* spot = _centerTiles[static_cast<size_t>(randomNumbers[static_cast<size_t>(k)])].get();
    // The seat is emptied here because SetAtRandomPose adds the figure to its new tile without
    // taking it off the old one.
    seat->ClearTile();
    sitter->SetAtRandomPose(false, spot);
    if (tutorial) SetTutorialHand(_centerTiles[static_cast<size_t>(randomNumbers.front())].get());
  }
  InvokeRepeating("ChekForWIn", kFirstWinCheck, kWinCheckEvery, [this] { ChekForWIn(); });
}

void ShortingGamemanager::SETCAM() {
  PlayerController* p = PlayerController::Instance();
  minigame::SetPlayerMoverOn(p, false);
  SetActive(shortingCam, true);
  if (p) SetActive(p->PlayerCamera, false);
  SetActive(banner, true);
  if (UIController* ui = UIController::Instance()) ui->HideThisScreen(ScreenType::GamePlayScreen);
}

void ShortingGamemanager::SetPositionIndiCator(const std::string& id) {
  for (auto& t : positionsTile) {
    // The search runs on after a match, so if several tiles share the id the markers end on the
    // last.
    if (!t || t->Id != id) continue;
    if (PositionIndicator)
      if (auto* ring = PositionIndicator->GetComponent<SelectionANimation>())
        ring->AnimateRing3(t->gameObject());
    if (TutorialRunning()) SetTutorialHand(t.get());
  }
}

void ShortingGamemanager::SetTutorialHand(tile* tt1) {
  if (!tt1 || !tutorialHand) return;
  if (auto* hand = tutorialHand->GetComponent<SelectionANimation>())
    hand->setTutorialHand(tt1->gameObject());
  else {
    tutorialHand->SetActive(true);
    tutorialHand->transform().SetPosition(tt1->transform().position());
  }
}

void ShortingGamemanager::HideMarkers() {
  SetActive(PositionIndicator, false);
  SetActive(tutorialHand, false);
}

void ShortingGamemanager::ChekForWIn() {
  if (!isWinChek) return;
  for (auto& c : Players)
    if (!c || !c->isSet) return;
  // Flag and timer are both dropped before the return, so one win pays and counts once.
  isWinChek = false;
  CancelInvoke("ChekForWIn");
  BackToTrain();
  ws::Log::Info("is winnnnn...........");
}

void ShortingGamemanager::BackToTrain() {
  PlayerController* p = PlayerController::Instance();
  SetActive(banner, false);
  minigame::BackToPlatform(player, backTrainPose, _cfollow, shortingCam);
  if (p && winReward > 0) p->coin(p->coin() + winReward);
  if (playing_) seconds_played_ += ws::Time::time() - started_at_;
  playing_ = false;
  ++games_won_;
  // Drops the board's selection and markers, so the next game opens with nobody picked.
  if (grid_manager* board = grid_manager::Find()) board->ResetAfterPose();
  if (TutorialRunning())
    if (TutorialManager* t = TutorialManager::Active()) t->ShortingDOne();
  GD::isStadyCam = false;
}
