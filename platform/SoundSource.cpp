/*
 * Keeps the state of a sound and one atomic listener volume, clamped to 0..1, which Play
 * multiplies into audibleVolume at the start.
 */
#include "platform/SoundSource.h"

#include <algorithm>
#include <atomic>

namespace platform {

namespace {
std::atomic<float> listenerVolume{1.0f};
}  // namespace

void SoundSource::Play() {
    isPlaying = true;
    ++timesStarted;
    audibleVolume = AudioListener::volume() * volume;
}

float AudioListener::volume() { return listenerVolume.load(); }

void AudioListener::SetVolume(float value) { listenerVolume.store(std::clamp(value, 0.0f, 1.0f)); }

}  // namespace platform
