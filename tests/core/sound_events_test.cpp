// The station's sounds at its events, heard through the play counts while the autoplay player
// runs the real station from a fresh start, and nothing at all once the switches are off.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "bot/AutoplayBot.h"
#include "bot/RunReport.h"
#include "core/GameSettings.h"
#include "platform/services/Audio.h"
#include "support/World.h"

namespace {

constexpr int kFramesPerMinute = 60 * 60;
// The bot taps no buttons in these minutes: the tap's sound is the sound manager's own test.
const char* const kEventClips[] = {"pickUp", "drop",   "serve",   "moneyCollection", "payTick",
                                   "unlock", "levelUp", "trainSound", "vistle", "trainDepart",
                                   "vacuum"};

std::map<std::string, int> Counts() {
  std::map<std::string, int> out;
  for (const char* clip : kEventClips) out[clip] = ws::Audio::PlayCount(clip);
  return out;
}

struct SoundRun {
  SoundRun() {
    GameSettings::Reset();
    world.Frames(1);
    bot = std::make_unique<AutoplayBot>(world.scene());
  }
  ~SoundRun() { GameSettings::Reset(); }
  void Play(int minutes) {
    for (int frame = 0; frame < minutes * kFramesPerMinute; ++frame) {
      bot->Tick();
      world.Frames(1);
      report.Observe(world.scene(), 0.0);
    }
  }
  wstest::World world{wstest::WorldOptions{.seed = 7, .station = true}};
  std::unique_ptr<AutoplayBot> bot;
  RunReport report{7};
};

TEST(SoundEvents, ARunOfTheStationSoundsEachOfItsEventsAsItHappens) {
  SoundRun run;
  EXPECT_EQ(ws::Audio::PlayCount("music"), 1) << "the music starts with the station";
  run.Play(10);
  const std::map<std::string, int> heard = Counts();
  for (const auto& [clip, count] : heard) EXPECT_GT(count, 0) << clip << " was never heard";
  const RunReport::Counters& t = run.report.totals();
  // The left-hand train sounds its arrival and its departure; the whistle goes before it moves.
  EXPECT_GE(heard.at("trainSound"), 1);
  EXPECT_LE(heard.at("trainSound"), t.trains_departed + 1);
  EXPECT_GE(heard.at("vistle"), heard.at("trainDepart"));
  EXPECT_LE(heard.at("vistle"), heard.at("trainDepart") + 1);
  // Only the player's own sales ring (staff sell quietly), each at most once.
  EXPECT_LE(heard.at("serve"), t.ticketed + t.checked);
}

TEST(SoundEvents, WithBothSwitchesOffTheStationIsSilent) {
  SoundRun run;
  PlayerSettings off = GameSettings::Current();
  off.sound = false;
  off.music = false;
  GameSettings::Set(off);
  const std::map<std::string, int> before = Counts();
  const int music = ws::Audio::PlayCount("music");
  run.Play(4);
  EXPECT_EQ(Counts(), before);
  EXPECT_EQ(ws::Audio::PlayCount("music"), music);
  EXPECT_GT(run.report.totals().ticketed, 0) << "the station ran all the same";
}

}  // namespace
