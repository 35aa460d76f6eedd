// The cleaning game as the player sees it in the real station: the whole
// carriage clear of the panel, and the stick steering along the view.
#include <gtest/gtest.h>

#include <cmath>

#include "minigames/CleaningGameManager.h"
#include "platform/input/Input.h"
#include "platform/ui/UiLayout.h"
#include "support/World.h"
#include "trains/TrainOperationDetect.h"
#include "ui/ScreenShot.h"

namespace {

constexpr double kSettleSeconds = 1.5;  // the camera blend and the panel's entrance

// The real station with a cleaning game running in its first train zone. Tests make one, call
// Start and then measure in screen pixels through Camera.
struct CleaningView {
  wstest::World world{wstest::WorldOptions{.station = true}};
  CleaningGameManager* game = nullptr;
  // Input is shared by the whole process, so a stick left pushed by a failed assert would steer
  // the player in the next test.
  ~CleaningView() { ws::Input::Reset(); }

  // A method and not a constructor, because ASSERT macros return from a void function. They leave
  // only Start, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
  void Start() {
    world.Frames(1);
    game = CleaningGameManager::Instance();
    auto zones = world.scene().FindObjectsOfType<TrainOperationDetect>(true);
    ASSERT_FALSE(zones.empty());
    game->SetGame(zones.front(), true);
    world.Step(kSettleSeconds);
  }
  shot::View Camera() const { return shot::ViewOf(*game->cleaningCamera); }
};

}  // namespace

TEST(CleaningView, ThePanelLeavesTheWholeCarriageFloorInView) {
  CleaningView v;
  ASSERT_NO_FATAL_FAILURE(v.Start());
  ws::GameObject* floor = v.world.scene().FindIncludingInactive("CleaningTrain/Floor");
  ws::GameObject* banner = v.world.scene().FindIncludingInactive("UI/CleaningGame/Banner");
  ASSERT_TRUE(floor && banner);
  const shot::Box carriage = v.Camera().OfMesh(*floor);
  const ws::UiRect px = ws::UiLayout::PlacementOf(*banner, {shot::kWidth, shot::kHeight}).pixels;
  // The layout gives a corner and a size, while Box wants two corners. Both boxes are in pixels of
  // the same kWidth by kHeight picture, so they can be compared directly.
  const shot::Box panel{px.x, px.y, px.x + px.w, px.y + px.h};
  EXPECT_TRUE(carriage.Inside(0.f, 0.f, shot::kWidth, shot::kHeight))
      << carriage.x0 << ".." << carriage.x1 << " x " << carriage.y0 << ".." << carriage.y1;
  EXPECT_FALSE(panel.Overlaps(carriage))
      << "panel y " << panel.y0 << ".." << panel.y1 << ", carriage y " << carriage.y0 << ".."
      << carriage.y1;
}

TEST(CleaningView, TheStickSteersAlongTheCarriageView) {
  CleaningView v;
  ASSERT_NO_FATAL_FAILURE(v.Start());
  // Taken once, so that the positions before and after a walk are measured in the same view.
  const shot::View camera = v.Camera();
  struct Case {
    ws::Vec2 stick;
    ws::Vec2 screen;  // the way the player should go on screen, y down
  } cases[] = {{{0.f, 1.f}, {0.f, -1.f}}, {{1.f, 0.f}, {1.f, 0.f}}};
  for (const Case& c : cases) {
    shot::Box before, after;
    // A box that has been given a single point has it as its x0, y0, which is how the player's
    // pixel position is read.
    camera.AddPoint(v.game->player->transform().position(), &before);
    ws::Input::SetStick(c.stick);
    v.world.Step(0.3);
    ws::Input::SetStick({0.f, 0.f});
    camera.AddPoint(v.game->player->transform().position(), &after);
    const ws::Vec2 moved{after.x0 - before.x0, after.y0 - before.y0};
    // Also guards the normalize below, which has no meaning for a zero vector.
    ASSERT_GT(glm::length(moved), 5.f) << "the player walks";
    const float cosine = glm::dot(glm::normalize(moved), c.screen);
    // Cosine falls as the angle grows, so a value above cos 8°, about 0.990, means the walk is
    // less than 8 degrees off the wanted direction.
    EXPECT_GT(cosine, std::cos(glm::radians(8.f)))
        << "stick " << c.stick.x << "," << c.stick.y << " moved " << moved.x << "," << moved.y;
  }
}
