/*
 * Turns the state of the world's audio sources into SDL2_mixer calls, one pass per Update().
 * Open() starts the device and hands the format it actually got to the constructor, which fills
 * the clip cache. On each pass Track() compares a source with the Voice kept from the pass before
 * and starts, pauses, resumes or halts its channel. The mixer gives a finished channel to the next
 * sound, so owners_ records whose sound a channel carries, and a voice trusts its channel number
 * only after checking there.
 */
#include "app/audio/AudioPlayer.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "app/audio/ClipSynth.h"
#include "app/audio/RumbleHaptics.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace app {
namespace {

// Rounds a pitch to the nearest twelfth of an octave: 1.0 gives 0, 2.0 gives 12, 0.5 gives -12.
// The clamp keeps log2 away from zero and bounds the step to -52..19, which also bounds the cached
// copies of a clip.
int PitchStep(float pitch) {
  const float p = std::clamp(std::abs(pitch), 0.05f, 3.0f);
  return static_cast<int>(std::lround(12.0f * std::log2(p)));
}

// The clip resampled for a pitch and written in the device's sample format.
std::vector<std::uint8_t> Encode(const std::vector<float>& mono, int step, std::uint16_t format,
                                 int channels) {
  // Step 12 gives speed 2: half the frames, an octave higher. Using the step instead of the exact
  // pitch gives all pitches that share a cache entry the same sound.
  const double speed = std::exp2(static_cast<double>(step) / 12.0);
  const auto frames = static_cast<std::size_t>(static_cast<double>(mono.size()) / speed);
  const bool isFloat = format == AUDIO_F32SYS;
  const std::size_t sampleBytes = isFloat ? 4 : 2;
  std::vector<std::uint8_t> out(frames * static_cast<std::size_t>(channels) * sampleBytes);
  for (std::size_t i = 0; i < frames; ++i) {
    const double at = static_cast<double>(i) * speed;
    const auto k = static_cast<std::size_t>(at);
    const auto frac = static_cast<float>(at - static_cast<double>(k));
    // Interpolates between neighbouring samples; the last one has no right neighbour, so both
    // indices stop there. An empty clip has no frames, so size() - 1 is never reached with size 0.
    const float a = mono[std::min(k, mono.size() - 1)], b = mono[std::min(k + 1, mono.size() - 1)];
    const float v = a + (b - a) * frac;
    for (int c = 0; c < channels; ++c) {
      std::uint8_t* slot =
          out.data() + (i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)) * sampleBytes;
      if (isFloat) {
        std::memcpy(slot, &v, 4);
      } else {
        const auto s = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32000.0f));
        std::memcpy(slot, &s, 2);
      }
    }
  }
  return out;
}

// The sound libraries below SDL print their own complaints straight to stderr while SDL
// looks for a device (a machine without one gets a dozen lines); SDL's error says what
// matters, in one line of our log. Stderr is silenced only while the device is opened.
class QuietStderr {
 public:
  QuietStderr() {
    // Text buffered so far belongs on the real stderr, so it goes out before the descriptor is
    // swapped.
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

// SDL's audio and the mixer on the first device that works; the error text otherwise.
std::optional<std::string> OpenDevice() {
  const QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::string(SDL_GetError());
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    // Copied before the shutdown, since later SDL calls can overwrite the message buffer.
    std::string error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return error;
  }
  return std::nullopt;
}

}  // namespace

std::unique_ptr<AudioPlayer> AudioPlayer::Open() {
  if (const auto error = OpenDevice()) {
    engine::Log::Warning("no sound: " + *error, "Audio");
    return std::make_unique<AudioPlayer>(Key(), false, 0, 0, 0);
  }
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  // Encode() writes only these two formats, so any other device is closed again and the player
  // runs silent.
  if (format != AUDIO_S16SYS && format != AUDIO_F32SYS) {
    engine::Log::Warning("no sound: the device wants a sample format the game does not write", "Audio");
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return std::make_unique<AudioPlayer>(Key(), false, 0, 0, 0);
  }
  Mix_AllocateChannels(kChannels);
  return std::make_unique<AudioPlayer>(Key(), true, rate, format, channels);
}

AudioPlayer::AudioPlayer(Key, bool open, int rate, std::uint16_t format, int channels)
    : open_(open), rate_(rate), format_(format), outputChannels_(channels), rumble_(RumbleHaptics::Open()) {
  if (!open_) return;
  // Every clip the game names is made now, so a first play never waits.
  for (const std::string_view id : ClipSynth::KnownClips()) ChunkFor(std::string(id), 1.0f);
}

// The mixer reads directly from the bytes held in clips_, so the channels are halted before the
// clips are freed.
AudioPlayer::~AudioPlayer() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  clips_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns the cached copy for this clip and pitch step, making it on first use. Map entries do not
// move and are erased only in the destructor, so the pointer stays good while the mixer plays it.
Mix_Chunk* AudioPlayer::ChunkFor(const std::string& clipId, float pitch) {
  const int step = PitchStep(pitch);
  auto [it, fresh] = clips_.try_emplace({clipId, step});
  Clip& clip = it->second;
  if (fresh) {
    clip.bytes = Encode(ClipSynth::Make(clipId, rate_), step, format_, outputChannels_);
    clip.chunk = std::make_unique<Mix_Chunk>();
    // Zero tells the mixer that the sample memory is not its own; clip.bytes owns it.
    clip.chunk->allocated = 0;
    clip.chunk->abuf = clip.bytes.data();
    clip.chunk->alen = static_cast<Uint32>(clip.bytes.size());
    clip.chunk->volume = MIX_MAX_VOLUME;
  }
  return clip.chunk.get();
}

// A paused channel still counts as playing here, so a paused voice keeps its ownership.
bool AudioPlayer::Owns(const Voice& voice) const {
  return voice.channel >= 0 && owners_[voice.channel] == voice.source.Get() &&
         Mix_Playing(voice.channel) != 0;
}

// Returns -1 when the mixer has no free channel, which Owns() reads as having none.
int AudioPlayer::Start(engine::AudioSource& source, Voice& voice) {
  if (Owns(voice)) Mix_HaltChannel(voice.channel);
  Mix_Chunk* chunk = ChunkFor(source.clip().id, source.pitch());
  const int channel = Mix_PlayChannel(-1, chunk, source.loop() ? -1 : 0);
  if (channel >= 0 && channel < kChannels) owners_[channel] = &source;
  voice.pitchStep = PitchStep(source.pitch());
  voice.paused = false;
  return channel;
}

void AudioPlayer::Track(engine::AudioSource& source, float listenerVolume, bool listenerPaused) {
  Voice& voice = voices_[&source];
  // Also catches a new source at the address of a destroyed one. If it is already playing with a
  // play count of 3, 2 is stored, so the comparison below sees a restart.
  if (voice.source.Get() != &source) {
    // A source already playing when first seen starts now.
    voice = Voice{engine::Ref<engine::AudioSource>(&source), -1,
                  source.playCount() - (source.isPlaying() ? 1 : 0)};
  }
  voice.seenFrame = frame_;
  const float volume = std::clamp(source.audibleVolume(), 0.0f, 1.0f);
  const bool live = source.isActiveAndEnabled();
  if (live && source.isPlaying() && !source.clip().id.empty()) {
    const bool restarted = voice.playCount != source.playCount();
    // Only loops follow a pitch change; a single play keeps the pitch it started with.
    const bool repitched = source.loop() && PitchStep(source.pitch()) != voice.pitchStep;
    if (restarted || repitched || (voice.paused && !Owns(voice))) voice.channel = Start(source, voice);
    if (voice.paused && Owns(voice)) {
      Mix_Resume(voice.channel);
      voice.paused = false;
    }
  } else if (Owns(voice)) {
    // The source tells a pause from a stop only by keeping its place.
    if (live && source.time() > 0.0f) {
      Mix_Pause(voice.channel);
      voice.paused = true;
    } else if (!voice.paused) {
      Mix_HaltChannel(voice.channel);
    }
  }
  // Stored only now, because the restart test above needs the previous count.
  voice.playCount = source.playCount();
  if (Owns(voice)) {
    Mix_Volume(voice.channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    // The listener's pause leaves voice.paused alone, so when it ends only voices that their own
    // source did not pause are resumed.
    if (listenerPaused) {
      Mix_Pause(voice.channel);
    } else if (!voice.paused) {
      Mix_Resume(voice.channel);
    }
  }
  for (const engine::AudioSource::OneShot& shot : source.TakeOneShots()) {
    if (shot.clip.id.empty() || listenerVolume <= 0.0f || source.mute()) continue;
    const int channel = Mix_PlayChannel(-1, ChunkFor(shot.clip.id, source.pitch()), 0);
    if (channel < 0 || channel >= kChannels) continue;
    // A one-shot has no owner, so later volume changes, or the end of its source, do not touch it.
    owners_[channel] = nullptr;
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(shot.volume * listenerVolume, 0.0f, 1.0f) *
                                                     MIX_MAX_VOLUME)));
  }
}

void AudioPlayer::Update(engine::World& world) {
  if (rumble_) rumble_->Attach();
  if (!open_) return;
  // Incremented before the walk, so a voice not reached in this pass holds an older number and is
  // removed below.
  ++frame_;
  const auto& listener = world.System<engine::AudioListener>();
  for (const auto& object : world.objects()) {
    for (const auto& component : object->components()) {
      if (auto* source = dynamic_cast<engine::AudioSource*>(component.get()))
        Track(*source, listener.volume(), listener.pause());
    }
  }
  // Sources that are gone stop their sounds.
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (it->second.seenFrame == frame_) {
      ++it;
      continue;
    }
    // The source may already be destroyed, so its address is only compared, never followed.
    if (it->second.channel >= 0 && owners_[it->second.channel] == it->first) {
      Mix_HaltChannel(it->second.channel);
      owners_[it->second.channel] = nullptr;
    }
    it = voices_.erase(it);
  }
}

}  // namespace app
