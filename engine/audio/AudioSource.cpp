/*
 * Keeps the playback state of a sound and bumps a change counter when a request or setting alters
 * it. Update moves the time along and ends or wraps the clip; one-shots wait in a separate queue
 * until they are taken.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine {

// Playback state, queued one-shots and counters keep their defaults, so a copy doesn't start out
// playing.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      mute_(other.mute_),
      playOnAwake_(other.playOnAwake_) {}

void AudioSource::SetClip(AudioClip clip) {
  // Setting the same clip again must not interrupt it.
  if (clip.id == clip_.id && clip.length == clip_.length) return;
  clip_ = std::move(clip);
  if (!std::isfinite(clip_.length) || clip_.length < 0.0f) clip_.length = 0.0f;
  playing_ = false;
  paused_ = false;
  time_ = 0.0f;
  Changed();
}

void AudioSource::Play() {
  playing_ = true;
  paused_ = false;
  time_ = 0.0f;
  ++playCount_;
  Changed();
}

void AudioSource::Stop() {
  // A stopped source can still hold a time set through SetTime, which Stop then resets.
  if (!playing_ && time_ == 0.0f) return;
  playing_ = false;
  paused_ = false;
  time_ = 0.0f;
  Changed();
}

void AudioSource::Pause() {
  if (!playing_ || paused_) return;
  paused_ = true;
  Changed();
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  Changed();
}

void AudioSource::SetTime(float seconds) {
  if (std::isnan(seconds)) return;
  float t = Mathf::Max(seconds, 0.0f);
  if (clip_.length > 0.0f) t = Mathf::Min(t, clip_.length);
  if (t == time_) return;
  time_ = t;
  Changed();
}

void AudioSource::SetVolume(float volume) {
  if (std::isnan(volume)) return;
  const float v = Mathf::Clamp01(volume);
  if (v == volume_) return;
  volume_ = v;
  Changed();
}

void AudioSource::SetPitch(float pitch) {
  if (std::isnan(pitch)) return;
  const float v = Mathf::Clamp(pitch, -3.0f, 3.0f);
  if (v == pitch_) return;
  pitch_ = v;
  Changed();
}

void AudioSource::SetLoop(bool loop) {
  if (loop == loop_) return;
  loop_ = loop;
  Changed();
}

void AudioSource::SetMute(bool mute) {
  if (mute == mute_) return;
  mute_ = mute;
  Changed();
}

float AudioSource::audibleVolume() const {
  return mute_ ? 0.0f : volume_ * world().System<AudioListener>().volume();
}

void AudioSource::PlayOneShot(AudioClip clip, float volumeScale) {
  if (oneShots_.size() >= kMaxQueuedOneShots) oneShots_.erase(oneShots_.begin());
  const float scale = std::isnan(volumeScale) ? 1.0f : Mathf::Max(volumeScale, 0.0f);
  // The volume is fixed on queueing: 0.5 with scale 2 is stored as 1.0, and later volume changes
  // don't affect it.
  oneShots_.push_back({std::move(clip), volume_ * scale});
  Changed();
}

std::vector<AudioSource::OneShot> AudioSource::TakeOneShots() {
  std::vector<OneShot> out;
  out.swap(oneShots_);
  return out;
}

void AudioSource::Awake() {
  if (playOnAwake_ && !clip_.id.empty()) Play();
}

void AudioSource::Update() {
  if (!playing_ || paused_ || world().System<AudioListener>().pause()) return;
  // Only the pitch's size counts: -2 moves time forward at double speed.
  time_ += Time::unscaledDeltaTime() * std::fabs(pitch_);
  const float length = clip_.length;
  // A clip of unknown length never reaches an end here.
  if (length <= 0.0f || time_ < length) return;
  if (loop_) {
    // Keeps the overshoot, even across several loops: 4.5 in a 2-second clip becomes 0.5.
    time_ = std::fmod(time_, length);
  } else {
    playing_ = false;
    time_ = 0.0f;
    Changed();
  }
}

}  // namespace engine
