// The sound manager: music and effects each follow their own switch and volume at once, quick
// repeats are thinned and climb in pitch, and the vacuum's hum lasts while it is wanted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameSettings.h"
#include "core/SoundManager.h"
#include "platform/services/Audio.h"
#include "platform/ui/Ui.h"
#include "support/World.h"

namespace {

// An output device that writes down what it is asked to play.
struct Recorder : ws::AudioDevice {
  struct Voice {
    std::string clip;
    float volume;
    bool loop;
    float pitch;
    int id;
    bool stopped = false;
  };
  // Voices stay listed after they stop, so Count sees each start while Live leaves out stopped
  // loops.
  std::vector<Voice> played;
  int next_id = 1;

  int Play(const ws::AudioClipRef& clip, float volume, bool loop, float pitch) override {
    // Loops get ids from 1 upwards; one-shots all get 0, so an id picks out a single voice only
    // for a loop.
    played.push_back({clip->name, volume, loop, pitch, loop ? next_id++ : 0});
    return played.back().id;
  }
  void StopVoice(int voice) override {
    for (Voice& v : played)
      if (v.id == voice) v.stopped = true;
  }
  void SetVolume(int voice, float volume) override {
    // The recorded volume is overwritten in place, so a test reads the latest level, not the one
    // the voice started with.
    for (Voice& v : played)
      if (v.id == voice) v.volume = volume;
  }
  // The loops of that clip still sounding.
  std::vector<Voice*> Live(const std::string& clip) {
    // These point into played, and a later Play may move its elements. Call Live again after
    // anything that could start a sound.
    std::vector<Voice*> out;
    for (Voice& v : played)
      if (v.loop && !v.stopped && v.clip == clip) out.push_back(&v);
    return out;
  }
  int Count(const std::string& clip) const {
    int n = 0;
    for (const Voice& v : played) n += v.clip == clip;
    return n;
  }
};

// The device should receive this mix times the player's setting: with a setting of 0.5, music
// arrives at 0.2 and effects at 0.4.
constexpr float kSceneMusic = 0.4f;    // the frame's mix: the music player's volume
constexpr float kSceneEffects = 0.8f;  // and the effects player's

class SoundManagerTest : public ::testing::Test {
 protected:
  SoundManagerTest() {
    GameSettings::Reset();
    // Set before the World is built, so that the music starting with the station is recorded.
    ws::Audio::SetDevice(&recorder);
    world = std::make_unique<wstest::World>();
    world->Frames(1);
    sound = SoundManager::Instance();
  }
  ~SoundManagerTest() override {
    // The World goes while the recorder is still the device; then the device is cleared, before
    // the recorder member dies, so that no pointer to it is left behind.
    world.reset();
    ws::Audio::SetDevice(nullptr);
    GameSettings::Reset();
  }
  // Takes a plain function pointer, so the lambdas passed in can't capture. Only the field they
  // change differs from the current settings.
  void Set(void (*change)(PlayerSettings&)) {
    PlayerSettings s = GameSettings::Current();
    change(s);
    GameSettings::Set(s);
  }

  Recorder recorder;
  std::unique_ptr<wstest::World> world;
  SoundManager* sound = nullptr;
};

TEST_F(SoundManagerTest, MusicFollowsItsSwitchAndVolumeAtOnce) {
  ASSERT_EQ(recorder.Live("music").size(), 1u) << "the loop starts with the station";
  EXPECT_FLOAT_EQ(recorder.Live("music")[0]->volume, kSceneMusic * PlayerSettings{}.musicVolume);

  Set([](PlayerSettings& s) { s.musicVolume = 0.5f; });
  ASSERT_EQ(recorder.Live("music").size(), 1u) << "a new volume does not restart the loop";
  EXPECT_FLOAT_EQ(recorder.Live("music")[0]->volume, kSceneMusic * 0.5f);

  Set([](PlayerSettings& s) { s.music = false; });
  EXPECT_TRUE(recorder.Live("music").empty()) << "off stops it at once";
  sound->playBgMusic();
  world->Frames(10);
  EXPECT_TRUE(recorder.Live("music").empty()) << "nor does anything start it while off";
  sound->playServe();
  EXPECT_EQ(recorder.Count("serve"), 1) << "the effects have their own switch";

  Set([](PlayerSettings& s) { s.music = true; });
  ASSERT_EQ(recorder.Live("music").size(), 1u) << "on starts it again";
  EXPECT_FLOAT_EQ(recorder.Live("music")[0]->volume, kSceneMusic * 0.5f);
  // One start with the station and one at switching back on; neither the volume change nor the
  // request made while off counts.
  EXPECT_EQ(ws::Audio::PlayCount("music"), 2);
}

TEST_F(SoundManagerTest, EffectsFollowTheirSwitchAndVolumeAndNothingSoundsWhileOff) {
  Set([](PlayerSettings& s) { s.soundVolume = 0.5f; });
  sound->playServe();
  ASSERT_EQ(recorder.Count("serve"), 1);
  EXPECT_FLOAT_EQ(recorder.played.back().volume, kSceneEffects * 0.5f);

  Set([](PlayerSettings& s) { s.sound = false; });
  // Includes the music loop already playing, so the size is compared before and after rather than
  // with zero.
  const size_t before = recorder.played.size();
  const int counted = ws::Audio::PlayCount("serve") + ws::Audio::PlayCount("click") +
                      ws::Audio::PlayCount("vacuum") + ws::Audio::PlayCount("payTick");
  sound->playServe();
  sound->playPayTick();
  sound->playTrainSound();
  // Asked for while effects are off, this makes no sound but is remembered: switching them on
  // below starts the hum without a second call.
  sound->StartVacuum();
  ws::GameObject* button = world->scene().CreateObject("Button");
  button->AddComponent<ws::Button>()->Click();
  EXPECT_EQ(recorder.played.size(), before) << "nothing reached the device";
  EXPECT_EQ(ws::Audio::PlayCount("serve") + ws::Audio::PlayCount("click") +
                ws::Audio::PlayCount("vacuum") + ws::Audio::PlayCount("payTick"),
            counted);
  EXPECT_EQ(recorder.Live("music").size(), 1u) << "the music has its own switch";

  Set([](PlayerSettings& s) { s.sound = true; });
  EXPECT_EQ(recorder.Live("vacuum").size(), 1u) << "the vacuum still out hums again";
  button->GetComponent<ws::Button>()->Click();
  EXPECT_EQ(recorder.Count("click"), 1) << "a tap on any button";
}

TEST_F(SoundManagerTest, TheVacuumHumsFromTakingItOutToPuttingItAway) {
  sound->StartVacuum();
  sound->StartVacuum();
  ASSERT_EQ(recorder.Live("vacuum").size(), 1u) << "one hum, however often it is asked";
  Set([](PlayerSettings& s) { s.sound = false; });
  EXPECT_TRUE(recorder.Live("vacuum").empty());
  Set([](PlayerSettings& s) { s.sound = true; });
  EXPECT_EQ(recorder.Live("vacuum").size(), 1u);
  sound->StopVacuum();
  EXPECT_TRUE(recorder.Live("vacuum").empty());
  // A settings change makes the manager look at its loops again; the hum would come back here if
  // StopVacuum had ended only the voice and not the wish for it.
  Set([](PlayerSettings& s) { s.soundVolume = 0.9f; });
  EXPECT_TRUE(recorder.Live("vacuum").empty()) << "put away, it stays quiet";
}

TEST_F(SoundManagerTest, CoinsPaidEveryStepAreThinnedAndClimbAnOctaveThenStartLowAgain) {
  // A pad takes a coin every physics step: three steps a frame.
  for (int frame = 0; frame < 120; ++frame) {
    // 120 frames of three calls make 360 requests in two seconds. The 18 to 28 plays allowed below
    // mean one roughly every 70 to 110 ms.
    for (int step = 0; step < 3; ++step) sound->playPayTick();
    world->Frames(1);
  }
  std::vector<float> pitches;
  // The music loop is in the same list, so the coins are picked out by name.
  for (const auto& v : recorder.played)
    if (v.clip == "payTick") pitches.push_back(v.pitch);
  ASSERT_GE(pitches.size(), 18u);
  EXPECT_LE(pitches.size(), 28u) << "two seconds of paying, not 360 ticks";
  EXPECT_FLOAT_EQ(pitches.front(), 1.f);
  for (size_t i = 1; i < pitches.size(); ++i) EXPECT_GE(pitches[i], pitches[i - 1]);
  // Pitch is a playback ratio, so 2 is one octave above the starting 1. The climb has to level off
  // there, though the coins keep coming.
  EXPECT_NEAR(pitches.back(), 2.f, 1e-3) << "an octave up, and no further";

  // Sixty frames are one second, much longer than the gaps between coins in the run above, so the
  // next coin counts as a new run.
  world->Frames(60);  // a pause: the next run starts low
  sound->playPayTick();
  EXPECT_FLOAT_EQ(recorder.played.back().pitch, 1.f);
}

}  // namespace
