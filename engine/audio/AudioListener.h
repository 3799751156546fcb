#pragma once

#include "engine/scene/WorldSystem.h"

namespace engine {

// The ears of a world: a global volume over every AudioSource (0 mutes, 1 full) and a
// pause that holds every source where it is. Through AudioListener::Current() (a
// detached one without a world).
class AudioListener final : public WorldSystem {
 public:
  static AudioListener& Current();

  float volume() const { return volume_; }
  // Kept within [0, 1]; NaN is ignored.
  void SetVolume(float volume);
  bool pause() const { return pause_; }
  void SetPause(bool pause);
  int changeCount() const { return changeCount_; }

 private:
  float volume_ = 1.0f;
  bool pause_ = false;
  int changeCount_ = 0;
};

}  // namespace engine
