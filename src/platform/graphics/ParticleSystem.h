#pragma once
// A small particle effect (footstep dust, level-up burst, confetti, smoke,
// sparkle). Simulated on the game clock so it runs headless; the renderer
// draws the live particles as billboards.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace ws {

enum class ParticleKind { kDust, kBurst, kConfetti, kSmoke, kSparkle };

class ParticleSystem : public Component {
 public:
  struct Particle {
    Vec3 position;
    Vec3 velocity;
    Vec4 color;
    float size;
    float age;
    float life;
  };

  ParticleKind kind = ParticleKind::kDust;
  bool loop = false;         // emits while playing (dust, smoke); else one burst per Play
  float rate = 12.f;         // particles per second while looping
  int burstCount = 24;       // particles per Play when not looping
  Vec4 color{1.f, 1.f, 1.f, 1.f};
  float size = 0.25f;
  float lifetime = 0.8f;
  float speed = 2.f;
  bool playOnAwake = false;

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void Play();
  void Stop();  // stops emitting; live particles fade out
  bool isPlaying() const { return playing_; }
  const std::vector<Particle>& particles() const { return particles_; }
  int playCount() const { return play_count_; }

 private:
  void Emit(int n);
  std::vector<Particle> particles_;
  bool playing_ = false;
  float emit_carry_ = 0.f;
  int play_count_ = 0;
};

}  // namespace ws
