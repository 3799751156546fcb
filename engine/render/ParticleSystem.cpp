/*
 * Simulates particles as a plain list of ages. Update ages them, drops the expired ones and turns
 * elapsed time into births through Spawn, which Emit uses as well. Play, Stop and Pause set the
 * flags that steer the next Update, and ForEach carries them to the child systems when asked. The
 * setters here skip values that change nothing, so polling changeCount_ shows real changes of
 * settings.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace engine {

// Living particles, the clock and the flags are left at their defaults. woken_ is among them, so
// the copy's first OnEnable looks at playOnAwake_ again. A new setting must be added here or
// copies lose it.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other),
      startColor_(other.startColor_),
      startSize_(other.startSize_),
      startLifetime_(other.startLifetime_),
      duration_(other.duration_),
      loop_(other.loop_),
      playOnAwake_(other.playOnAwake_),
      emissionEnabled_(other.emissionEnabled_),
      rateOverTime_(other.rateOverTime_),
      maxParticles_(other.maxParticles_) {}

template <class Fn>
void ParticleSystem::ForEach(bool withChildren, Fn fn) {
  if (!withChildren) {
    fn(*this);
    return;
  }
  for (ParticleSystem* ps : gameObject().GetComponentsInChildren<ParticleSystem>(true)) fn(*ps);
}

void ParticleSystem::Play(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& ps) {
    if (ps.isEmitting()) return;  // already running: nothing restarts
    // A resumed system keeps its clock and its fraction of a birth; only a fresh start resets
    // them.
    if (!ps.paused_) {
      ps.time_ = 0.0f;
      ps.pendingBirths_ = 0.0f;
    }
    ps.playing_ = true;
    ps.paused_ = false;
    ps.emitting_ = true;
    ++ps.changeCount_;
  });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  ForEach(withChildren, [clear](ParticleSystem& ps) {
    ps.playing_ = false;
    ps.paused_ = false;
    ps.emitting_ = false;
    if (clear) ps.particles_.clear();
    ++ps.changeCount_;
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& ps) {
    // Keeps the rule that paused_ is set only while playing_ is.
    if (!ps.playing_) return;
    ps.paused_ = true;
    ++ps.changeCount_;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& ps) {
    ps.particles_.clear();
    ++ps.changeCount_;
  });
}

void ParticleSystem::Spawn(int count) {
  // Room is negative or zero when the system is full, and then the loop adds nothing.
  const int room = maxParticles_ - particleCount();
  for (int i = 0; i < std::min(count, room); ++i) particles_.push_back(0.0f);
}

void ParticleSystem::Emit(int count) {
  if (count > 0) Spawn(count);
}

void ParticleSystem::OnEnable() {
  // Plays when first woken (also for an enabled copy made by Instantiate).
  if (woken_) return;
  woken_ = true;
  if (playOnAwake_) Play(false);
}

void ParticleSystem::Update() {
  if (paused_) return;
  const float dt = Time::deltaTime();
  // Ageing comes before the playing_ test so that particles left by Stop or added by Emit still
  // die. It also comes before the births, so newborns start at exactly 0.
  for (float& age : particles_) age += dt;
  std::erase_if(particles_, [this](float age) { return age >= startLifetime_; });
  if (!playing_) return;
  time_ += dt;
  if (emitting_ && !loop_ && time_ >= duration_) emitting_ = false;
  if (emitting_ && emissionEnabled_) {
    // Carries the fraction between frames: at 10 a second and dt 0.016 each frame adds 0.16, so
    // the seventh reaches 1.12, bears one particle and keeps 0.12. Births that find no room are
    // lost, not postponed.
    pendingBirths_ += rateOverTime_ * dt;
    const int births = static_cast<int>(std::floor(pendingBirths_));
    pendingBirths_ -= static_cast<float>(births);
    Spawn(births);
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::SetNonNegative(float& field, float value) {
  // The comparison is false for NaN, so NaN becomes 0 too.
  const float v = value > 0.0f ? value : 0.0f;
  if (v == field) return;
  field = v;
  ++changeCount_;
}

void ParticleSystem::SetStartColor(Color color) {
  if (color == startColor_) return;
  startColor_ = color;
  ++changeCount_;
}

void ParticleSystem::SetStartSize(float size) { SetNonNegative(startSize_, size); }
void ParticleSystem::SetStartLifetime(float seconds) { SetNonNegative(startLifetime_, seconds); }
void ParticleSystem::SetDuration(float seconds) { SetNonNegative(duration_, seconds); }
void ParticleSystem::SetRateOverTime(float perSecond) { SetNonNegative(rateOverTime_, perSecond); }

void ParticleSystem::SetLoop(bool loop) {
  if (loop == loop_) return;
  loop_ = loop;
  ++changeCount_;
}

void ParticleSystem::SetEmissionEnabled(bool enabled) {
  if (enabled == emissionEnabled_) return;
  emissionEnabled_ = enabled;
  ++changeCount_;
}

void ParticleSystem::SetMaxParticles(int count) {
  const int v = std::max(count, 0);
  if (v == maxParticles_) return;
  maxParticles_ = v;
  // New particles are appended and removal keeps the order, so cutting the end drops the youngest.
  if (particleCount() > v) particles_.resize(static_cast<std::size_t>(v));
  ++changeCount_;
}

}  // namespace engine
