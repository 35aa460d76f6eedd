#include "platform/services/SoundClips.h"

#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/services/EffectSounds.h"
#include "platform/services/OggClip.h"
#include "platform/services/Synth.h"

namespace ws {

namespace {
// The desktop sound theme (Debian's sound-theme-freedesktop): "complete" is CC-BY 3.0 by
// Dr. Richard Boulanger et al., "audio-volume-change" CC-BY-SA 3.0 by Lucas McCallister.
constexpr const char* kThemeDir = "/usr/share/sounds/freedesktop/stereo";

std::string& ThemeDirHeld() {
  static std::string dir = kThemeDir;
  return dir;
}

struct Recipe {
  const char* name;
  std::vector<float> (*make)();
  const char* theme_file;  // preferred when it can be read; nullptr: always synthesised
};
constexpr Recipe kRecipes[] = {
    {"music", effects::Music, nullptr},
    {"trainSound", effects::TrainArrive, nullptr},
    {"trainDepart", effects::TrainDepart, nullptr},
    {"vistle", effects::Whistle, nullptr},
    {"moneyCollection", effects::CoinCollect, nullptr},
    {"payTick", effects::PayTick, nullptr},
    {"pickUp", effects::PickUp, nullptr},
    {"drop", effects::Drop, nullptr},
    {"serve", effects::Serve, nullptr},
    {"vacuum", effects::Vacuum, nullptr},
    {"unlock", effects::Unlock, "complete.oga"},
    {"levelUp", effects::LevelUp, nullptr},
    {"click", effects::Tap, "audio-volume-change.oga"},
};

const Recipe* RecipeFor(std::string_view name) {
  for (const Recipe& r : kRecipes)
    if (name == r.name) return &r;
  return nullptr;
}

// The clip of that recipe, named but with no samples yet.
std::shared_ptr<AudioClip> Named(const Recipe& r) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = r.name;
  return clip;
}

// Fills a clip's samples and rate, from `theme_dir` when the recipe has a theme file there.
void Fill(const Recipe& r, const std::string& theme_dir, AudioClip& clip) {
  if (r.theme_file) {
    OggClip file = OggClip::Read(theme_dir + "/" + r.theme_file);
    if (!file.samples.empty()) {
      clip.sample_rate = file.sample_rate;
      clip.samples = std::move(file.samples);
      return;
    }
  }
  clip.sample_rate = synth::kRate;
  clip.samples = r.make();
}
}  // namespace

AudioClipRef SoundClips::Make(std::string_view name) {
  const Recipe* r = RecipeFor(name);
  if (!r) return nullptr;
  auto clip = Named(*r);
  Fill(*r, ThemeDirHeld(), *clip);
  return clip;
}

namespace {
// Clips still being made. The program's exit waits for them here: this holder is made after the
// synthesiser's tables (at the first MakeSoon), so it is destroyed, and waits, before them.
struct PendingClips {
  std::mutex lock;
  std::vector<std::shared_future<void>> making;
  ~PendingClips() {
    for (const std::shared_future<void>& f : making) f.wait();
  }
  void Add(std::shared_future<void> f) {
    std::lock_guard<std::mutex> hold(lock);
    std::erase_if(making, [](const std::shared_future<void>& m) {
      return m.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    making.push_back(std::move(f));
  }
};
PendingClips& Pending() {
  static PendingClips pending;
  return pending;
}
}  // namespace

AudioClipRef SoundClips::MakeSoon(std::string_view name) {
  const Recipe* r = RecipeFor(name);
  if (!r) return nullptr;
  auto clip = Named(*r);
  // Only the worker writes the samples, and only before `making` is ready, which every reader
  // waits for. It holds no reference: the clip's end waits for `making` (its last member) first.
  // The theme folder is read here, not on the worker, where a SetThemeDir could change it under
  // its feet.
  AudioClip* filling = clip.get();
  clip->making = std::async(std::launch::async, [r, filling, theme_dir = ThemeDirHeld()] {
                   Fill(*r, theme_dir, *filling);
                 }).share();
  Pending().Add(clip->making);
  return clip;
}

AudioClipRef SoundClips::MakeSilent(std::string_view name) {
  const Recipe* r = RecipeFor(name);
  if (!r) return nullptr;
  auto clip = Named(*r);
  clip->sample_rate = synth::kRate;
  return clip;
}

void SoundClips::SetThemeDir(std::string dir) { ThemeDirHeld() = std::move(dir); }
const std::string& SoundClips::ThemeDir() { return ThemeDirHeld(); }

std::string SoundClips::KnownNames() {
  std::string out;
  for (const Recipe& r : kRecipes) out += (out.empty() ? "" : ", ") + std::string(r.name);
  return out;
}

}  // namespace ws
