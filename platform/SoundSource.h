#pragma once

#include <string>

namespace platform {

// One sound the game can play: its clip, play position and pitch. The desktop
// front end plays what is marked playing; tests read the state.
struct SoundSource {
    std::string clip;
    float volume = 1.0f;
    bool loop = false;
    float pitch = 1.0f;
    float time = 0.0f;  // play position in seconds
    bool isPlaying = false;
    int timesStarted = 0;
    // The listener volume at the last start: 0 means it was started muted.
    float audibleVolume = 0.0f;

    void Play();
    void Stop() { isPlaying = false; }
};

// The global listener: 1 plays everything, 0 mutes everything.
struct AudioListener {
    static float volume();
    static void SetVolume(float volume);
};

}  // namespace platform
