#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {

// Plays named skeletal clips once from the start to their end (scaled time, times
// `speed`), one at a time, and reports the end: `isPlaying()` turns false and `finished`
// is raised with the clip's name. A looping clip plays until stopped.
class Animation : public Component {
 public:
  struct Clip {
    std::string name;
    float length = 1.0f;
    bool loop = false;
  };

  Animation() = default;
  // Copies keep the clips but none of the listeners.
  Animation(const Animation& other)
      : Component(other),
        clips_(other.clips_),
        default_(other.default_),
        speed_(other.speed_),
        playAutomatically_(other.playAutomatically_) {}

  // The first clip added is the default one. A name already present is replaced.
  void AddClip(std::string name, float length, bool loop = false);
  bool HasClip(std::string_view name) const { return FindClip(name) != nullptr; }
  int clipCount() const { return static_cast<int>(clips_.size()); }

  // Plays the named clip (the default one for "") from its start; false (logged) when
  // there is no such clip.
  bool Play(std::string_view name = {});
  // Stops without raising `finished`.
  void Stop();
  bool isPlaying() const { return playing_; }
  bool IsPlaying(std::string_view name) const { return playing_ && current_ == name; }
  const std::string& currentClip() const { return current_; }
  float time() const { return time_; }
  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed >= 0.0f ? speed : 0.0f; }
  // Plays the default clip when the object first wakes.
  bool playAutomatically() const { return playAutomatically_; }
  void SetPlayAutomatically(bool play) { playAutomatically_ = play; }
  int playCount() const { return playCount_; }

  Event<const std::string&> finished;

  void Awake() override;
  void Update() override;

 private:
  const Clip* FindClip(std::string_view name) const;

  std::vector<Clip> clips_;
  std::string default_;
  std::string current_;
  float time_ = 0.0f;
  float speed_ = 1.0f;
  bool playing_ = false;
  bool playAutomatically_ = false;
  int playCount_ = 0;
};

}  // namespace engine
