#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

// A sound player on an object, kept as requests the desktop front end carries out: which
// clip, whether it plays, where it is (`time`, seconds) and how (volume, pitch, loop,
// mute). While playing and the listener is not paused, time advances with the frame's
// unscaled time times the pitch, so sounds go on when the game's time scale is 0; at the
// clip's end a looping source starts over, another stops (time back to 0).
// One-shots are fire-and-forget requests queued for the front end.
class AudioSource : public Component {
 public:
  struct OneShot {
    AudioClip clip;
    float volume = 1.0f;  // the source's volume times the scale given
  };
  static constexpr std::size_t kMaxQueuedOneShots = 32;

  AudioSource() = default;
  // A copy keeps the settings and the clip, and starts stopped.
  AudioSource(const AudioSource& other);

  const AudioClip& clip() const { return clip_; }
  // A new clip stops the current one.
  void SetClip(AudioClip clip);

  // From the start (also when already playing).
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const { return playing_ && !paused_; }
  float time() const { return time_; }
  // Kept within [0, clip length] (any non-negative time for a clip of unknown length).
  void SetTime(float seconds);

  float volume() const { return volume_; }
  void SetVolume(float volume);  // kept within [0, 1]
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);  // kept within [-3, 3]; time runs at its size
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  // What is heard: volume times the listener volume, 0 when muted.
  float audibleVolume() const;

  // Queues the clip to be played once over whatever plays (the oldest request is dropped
  // beyond kMaxQueuedOneShots).
  void PlayOneShot(AudioClip clip, float volumeScale = 1.0f);
  // Hands the queued one-shots over and empties the queue.
  std::vector<OneShot> TakeOneShots();
  const std::vector<OneShot>& queuedOneShots() const { return oneShots_; }

  int playCount() const { return playCount_; }
  // Bumped by every request and setting change (not by time advancing).
  int changeCount() const { return changeCount_; }

  void Awake() override;
  void Update() override;

 private:
  void Changed() { ++changeCount_; }

  AudioClip clip_;
  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0.0f;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = false;
  std::vector<OneShot> oneShots_;
  int playCount_ = 0;
  int changeCount_ = 0;
};

}  // namespace engine
