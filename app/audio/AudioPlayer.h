#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/Ref.h"

namespace engine {
class AudioSource;
class World;
}  // namespace engine

namespace app {

class RumbleHaptics;

// Plays what the world's audio sources ask for through SDL2_mixer: a source that starts
// playing gets a channel, one that stops or pauses has its channel stopped or paused,
// volume follows the source's audible volume (the listener's volume included, which is
// how the settings' sound switch silences everything), one-shots play over it. The mixer
// cannot change a playing sound's speed, so pitch picks a copy of the clip resampled in
// steps of a twelfth of an octave; a looping sound whose pitch moves a step is restarted
// on the new copy. Without an audio device everything here does nothing (one log line).
class AudioPlayer {
  // Made only through the factory above; the key keeps others from calling the constructor.
  struct Key {
    explicit Key() = default;
  };

 public:
  AudioPlayer(Key, bool open, int rate, std::uint16_t format, int channels);
  static constexpr int kChannels = 32;

  // Never null.
  static std::unique_ptr<AudioPlayer> Open();
  ~AudioPlayer();
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  void Update(engine::World& world);
  bool hasDevice() const { return open_; }

 private:
  struct Clip {
    std::vector<std::uint8_t> bytes;  // in the device's format
    std::unique_ptr<Mix_Chunk> chunk;
  };
  struct Voice {
    engine::Ref<engine::AudioSource> source;
    int channel = -1;
    int playCount = 0;
    int pitchStep = 0;
    bool paused = false;
    int seenFrame = 0;
  };

  Mix_Chunk* ChunkFor(const std::string& clipId, float pitch);
  void Track(engine::AudioSource& source, float listenerVolume, bool listenerPaused);
  int Start(engine::AudioSource& source, Voice& voice);
  bool Owns(const Voice& voice) const;

  bool open_;
  int rate_;
  std::uint16_t format_;
  int outputChannels_;
  std::map<std::pair<std::string, int>, Clip> clips_;
  std::unordered_map<const engine::AudioSource*, Voice> voices_;
  const engine::AudioSource* owners_[kChannels] = {};
  std::unique_ptr<RumbleHaptics> rumble_;
  int frame_ = 0;
};

}  // namespace app
