/*
 * Finds the current world's listener and counts real changes to its volume and pause.
 */
#include "engine/audio/AudioListener.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/World.h"

namespace engine {

AudioListener& AudioListener::Current() {
  if (World* world = World::Current()) return world->System<AudioListener>();
  static AudioListener detached;
  return detached;
}

void AudioListener::SetVolume(float volume) {
  if (std::isnan(volume)) return;
  const float v = Mathf::Clamp01(volume);
  // Compares after clamping, so asking for 1.5 at full volume counts as no change.
  if (v == volume_) return;
  volume_ = v;
  ++changeCount_;
}

void AudioListener::SetPause(bool pause) {
  if (pause == pause_) return;
  pause_ = pause;
  ++changeCount_;
}

}  // namespace engine
