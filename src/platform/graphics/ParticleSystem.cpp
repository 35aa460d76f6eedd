/*
 * Spawns, moves and expires the particles of one effect. Play starts it: a burst is emitted at
 * once, while a looping effect is fed by Update according to its rate. Stop ends only the
 * emission, and OnDisable drops the live particles too.
 */
#include "platform/graphics/ParticleSystem.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/services/Random.h"

namespace ws {

namespace {
constexpr float kGravity = -6.f;
constexpr size_t kMaxParticles = 256;  // per effect
}  // namespace

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  playing_ = false;
  particles_.clear();
}

void ParticleSystem::Play() {
  ++play_count_;
  playing_ = true;
  if (!loop) Emit(burstCount);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Emit(int n) {
  // Visual only: a private generator keeps the game's random sequence untouched.
  static RandomGenerator rng(0x9a27'1c3d);
  Vec3 origin = transform().position();
  for (int i = 0; i < n && particles_.size() < kMaxParticles; ++i) {
    // The y part stays above zero, so particles start upwards and normalize never gets a zero
    // vector.
    Vec3 dir(rng.Range(-1.f, 1.f), rng.Range(0.2f, 1.f), rng.Range(-1.f, 1.f));
    if (kind == ParticleKind::kDust || kind == ParticleKind::kSmoke) dir.y *= 0.4f;
    Particle p;
    p.position = origin;
    p.velocity = glm::normalize(dir) * speed * rng.Range(0.5f, 1.f);
    p.color = color;
    if (kind == ParticleKind::kConfetti)
      p.color = Vec4(rng.Value(), rng.Value(), rng.Value(), 1.f) * 0.6f + Vec4(0.4f);
    p.size = size * rng.Range(0.7f, 1.3f);
    p.age = 0.f;
    p.life = lifetime * rng.Range(0.7f, 1.2f);
    particles_.push_back(p);
  }
}

void ParticleSystem::Update() {
  float dt = Time::deltaTime();
  if (playing_ && loop) {
    // Carries the fraction of a particle over to the next frame: rate 12 over 0.1 s makes 1.2, so
    // one is emitted and 0.2 kept.
    emit_carry_ += rate * dt;
    int n = static_cast<int>(emit_carry_);
    emit_carry_ -= static_cast<float>(n);
    Emit(n);
  }
  // Smoke drifts up at 0.5; dust and sparkle fall at -1.2, the other kinds at -6.
  float gravity = kind == ParticleKind::kSmoke ? 0.5f : kGravity;
  if (kind == ParticleKind::kDust || kind == ParticleKind::kSparkle) gravity *= 0.2f;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y += gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  // A burst stops playing once its last particle has expired.
  if (!loop && playing_ && particles_.empty()) playing_ = false;
}

}  // namespace ws
