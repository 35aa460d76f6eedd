// Run state: every run-owned static a run leaves dirty is clean after ResetRunState, which
// every session start calls; and the real station needs no singleton made on demand.
#include <gtest/gtest.h>

#include "core/Events.h"
#include "core/GD.h"
#include "core/TimingClass.h"
#include "platform/input/Input.h"
#include "platform/services/Audio.h"
#include "platform/services/Log.h"
#include "player/CameraHelpers.h"
#include "scene/RunState.h"
#include "scene/TemplateBank.h"
#include "support/World.h"
#include "tutorial/TutorialManager.h"

namespace {

TEST(RunState, ALastRunsLeftoversAreGoneAfterTheReset) {
  {
    wstest::World last;  // a run that leaves a key held, a finger down and listeners behind
    ws::Input::SetKey(ws::Key::kW, true);
    ws::Input::PointerDown({10.f, 10.f});
    GD::pickUpTime = 3.f;
    GD::isStadyCam = true;
    Events::SeatAdd.Add([](bool) {});
    TimingClass::OnUpdate.Add([] {});
    ws::GameObject* tutorial = last.scene().CreateObject("Tutorial");
    tutorial->AddComponent<TutorialManager>();
    ws::Audio::NotePlayed("vistle");
    ASSERT_TRUE(TutorialManager::Instance);
    ws::ResetRunState();
    // While the scene still lives, a reset forgets it all the same.
    EXPECT_FALSE(TutorialManager::Instance) << "the last scene's tutorial still answers";
  }
  EXPECT_FALSE(ws::Input::GetKey(ws::Key::kW)) << "a held key would walk the next run's player";
  EXPECT_FALSE(ws::Input::PointerHeld());
  EXPECT_FLOAT_EQ(GD::pickUpTime, 1.f);
  EXPECT_FALSE(GD::isStadyCam);
  EXPECT_EQ(Events::SeatAdd.size(), 0u);
  EXPECT_EQ(TimingClass::OnUpdate.size(), 0u);
  EXPECT_EQ(ws::Audio::PlayCount("vistle"), 0);
  EXPECT_EQ(ws::TemplateBank::Current(), nullptr);
}

TEST(RunState, ASessionStartsWithNoHeldInput) {
  ws::Input::SetKey(ws::Key::kW, true);
  wstest::World world;
  EXPECT_FALSE(ws::Input::GetKey(ws::Key::kW)) << "the session start did not reset input";
}

TEST(RunState, TheRealStationMakesNoSingletonOnDemand) {
  ws::ScopedLogCapture log;
  wstest::World world(wstest::WorldOptions{.station = true});
  world.Step(3.0);  // past the start steps and the delayed apply of the record
  for (const std::string& line : log.Lines(ws::LogLevel::kInfo))
    EXPECT_EQ(line.find("made on demand"), std::string::npos)
        << line << " (a manager the station file misses or misnames)";
}

}  // namespace
