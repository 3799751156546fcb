/*
 * Runs a clock over one named clip at a time: Play picks the clip and rewinds, and Update advances
 * the clock and handles the end. The playing clip is remembered by name and looked up on each
 * Update, so replacing it through AddClip takes effect while it plays.
 */
#include "engine/render/Animation.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Time.h"

namespace engine {

void Animation::AddClip(std::string name, float length, bool loop) {
  const float l = length > 0.0f ? length : 0.0f;
  for (Clip& c : clips_) {
    if (c.name == name) {
      c = {std::move(name), l, loop};
      return;
    }
  }
  // Must come before the move below, which leaves name unspecified.
  if (clips_.empty()) default_ = name;
  clips_.push_back({std::move(name), l, loop});
}

const Animation::Clip* Animation::FindClip(std::string_view name) const {
  for (const Clip& c : clips_) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

bool Animation::Play(std::string_view name) {
  const Clip* clip = FindClip(name.empty() ? std::string_view(default_) : name);
  if (!clip) {
    Log::Warning("animation '" + this->name() + "' has no clip '" + std::string(name) + "'", "Animation");
    return false;
  }
  current_ = clip->name;
  time_ = 0.0f;
  playing_ = true;
  ++playCount_;
  return true;
}

void Animation::Stop() {
  playing_ = false;
  time_ = 0.0f;
}

void Animation::Awake() {
  if (playAutomatically_ && !clips_.empty()) Play();
}

void Animation::Update() {
  if (!playing_) return;
  const Clip* clip = FindClip(current_);
  if (!clip) {
    playing_ = false;
    return;
  }
  time_ += Time::deltaTime() * speed_;
  if (clip->loop) {
    // Keeps the overshoot: 2.1 in a clip of length 2 becomes 0.1. Length zero is skipped because
    // fmod would give NaN.
    if (clip->length > 0.0f) time_ = std::fmod(time_, clip->length);
    return;
  }
  if (time_ < clip->length) return;
  time_ = clip->length;
  playing_ = false;
  // Listeners get a copy, since one that calls Play overwrites current_ during the event.
  const std::string ended = current_;
  finished.Raise(ended);
}

}  // namespace engine
