// The whole frame as the game runs it (GameSession::Frame): a tap's click before Update, the
// slot after LateUpdate, destruction, the end-of-frame slot, and the input end last.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/ui/UiFixture.h"
#include "support/World.h"

namespace {

// Runs whole frames and records the order in which components, scene callbacks and a button click
// take their turn. Probes and callbacks append words through a shared pointer, which is null
// outside the measured frames, so start-up adds nothing. One frame carries the press and the next
// the release, and each recorded list must match exactly.
std::vector<std::string>* g_notes = nullptr;
void Note(const std::string& s) {
  if (g_notes) g_notes->push_back(s);
}

struct FrameProbe : ws::Component {
  void Update() override {
    Note(ws::Input::PointerBeganThisFrame() ? "update (touch began)" : "update");
  }
  void LateUpdate() override { Note("late"); }
};

struct Doomed : ws::Component {
  void OnDestroy() override { Note("destroyed"); }
};

TEST(WholeFrame, EverySlotRunsInTheListedOrder) {
  std::vector<std::string> notes;
  wstest::World world;
  ws::Input::SetScreenSize(ws::kDefaultScreenSize);
  ws::Scene& scene = world.scene();
  int clicks = 0;
  ws::GameObject* canvas = wstest::MakeCanvas(scene, 1000, "TopCanvas");
  ws::Button* button = wstest::MakeButton(scene, canvas, {}, &clicks);
  button->onClick.Add([] { Note("click"); });
  scene.CreateObject("Probe")->AddComponent<FrameProbe>();
  scene.AddAfterLateUpdate([] { Note("after late"); });
  scene.AddEndOfFrame([] { Note("end of frame"); });
  world.Frames(1);  // the probe starts

  const ws::Vec2 centre = ws::Input::ScreenSize() * 0.5f;  // the button's middle, in pixels
  g_notes = &notes;
  // The press alone must not click: its frame records only the touch beginning, and the click
  // arrives with the release in the next frame.
  ws::Input::PointerDown(centre);
  world.Frames(1);
  EXPECT_EQ(notes, (std::vector<std::string>{"update (touch began)", "late", "after late",
                                             "end of frame"}));
  EXPECT_FALSE(ws::Input::PointerBeganThisFrame()) << "the input end runs after the frame";

  notes.clear();
  ws::Input::PointerUp(centre);
  ws::GameObject* doomed = scene.CreateObject("Doomed");
  doomed->AddComponent<Doomed>();
  // Destroy is called before the frame, yet "destroyed" is expected after the late slots:
  // destruction is put off until that point in the frame.
  scene.Destroy(doomed);
  world.Frames(1);
  // The list is local to the test, so the shared pointer must not outlive it.
  g_notes = nullptr;
  EXPECT_EQ(notes, (std::vector<std::string>{"click", "update", "late", "after late", "destroyed",
                                             "end of frame"}));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
