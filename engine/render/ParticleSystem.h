#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

// A particle effect kept as state for the desktop front end, with a simple simulation so
// that tests can see it run: while emitting, `rateOverTime` particles a second are born
// (scaled time), each lives `startLifetime` seconds; a system that does not loop stops
// emitting after `duration`. Play, Stop and Clear reach the particle systems on child
// objects too unless told otherwise. A system is playing from Play until it was stopped,
// or until its emission ended and its last particle died.
class ParticleSystem : public Component {
 public:
  ParticleSystem() = default;
  // A copy keeps the settings and starts idle (it plays on waking if playOnAwake).
  ParticleSystem(const ParticleSystem& other);

  // Starts from time 0, or resumes a paused system; a system already emitting goes on.
  void Play(bool withChildren = true);
  // Stops emitting; living particles fade out unless `clear`.
  void Stop(bool withChildren = true, bool clear = false);
  void Pause(bool withChildren = true);
  // Removes every living particle.
  void Clear(bool withChildren = true);
  // Adds `count` particles at once (also while stopped).
  void Emit(int count);

  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isEmitting() const { return playing_ && !paused_ && emitting_; }
  bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds since Play.
  float time() const { return time_; }

  Color startColor() const { return startColor_; }
  void SetStartColor(Color color);
  float startSize() const { return startSize_; }
  void SetStartSize(float size);
  float startLifetime() const { return startLifetime_; }
  void SetStartLifetime(float seconds);
  float duration() const { return duration_; }
  void SetDuration(float seconds);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  bool emissionEnabled() const { return emissionEnabled_; }
  void SetEmissionEnabled(bool enabled);
  float rateOverTime() const { return rateOverTime_; }
  void SetRateOverTime(float perSecond);
  // At most this many particles live at once.
  int maxParticles() const { return maxParticles_; }
  void SetMaxParticles(int count);

  // Bumped by Play, Stop, Pause, Clear and every change of the settings.
  int changeCount() const { return changeCount_; }

  void OnEnable() override;
  void Update() override;

 private:
  template <class Fn>
  void ForEach(bool withChildren, Fn fn);
  void SetNonNegative(float& field, float value);
  void Spawn(int count);

  std::vector<float> particles_;  // ages in seconds
  float time_ = 0.0f;
  float pendingBirths_ = 0.0f;
  bool playing_ = false;
  bool paused_ = false;
  bool emitting_ = false;
  bool woken_ = false;

  Color startColor_ = Color::white();
  float startSize_ = 1.0f;
  float startLifetime_ = 5.0f;
  float duration_ = 5.0f;
  bool loop_ = true;
  bool playOnAwake_ = true;
  bool emissionEnabled_ = true;
  float rateOverTime_ = 10.0f;
  int maxParticles_ = 1000;
  int changeCount_ = 0;
};

}  // namespace engine
