#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/audio/AudioPlayer.h"
#include "app/audio/ClipSynth.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace app {
namespace {

TEST(ClipSynth, EveryClipTheGamePlaysHasItsOwnShortSound) {
  const int rate = 22050;
  std::vector<std::vector<float>> made;
  for (const std::string_view id : ClipSynth::KnownClips()) {
    SCOPED_TRACE(std::string(id));
    const std::vector<float> samples = ClipSynth::Make(id, rate);
    ASSERT_FALSE(samples.empty());
    EXPECT_LE(samples.size(), static_cast<std::size_t>(rate * 5));  // short, the pad at most a few seconds
    float peak = 0.0f;
    for (const float s : samples) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.05f);  // audible
    EXPECT_LE(peak, 0.91f);  // never clipping
    for (const auto& other : made) EXPECT_NE(other, samples);
    made.push_back(samples);
  }
  // The names SoundsMgr gives its sources are all there.
  for (const char* id : {"button", "win", "lose", "cash", "ambient", "slap", "start_line", "end_line"})
    EXPECT_NE(std::find(ClipSynth::KnownClips().begin(), ClipSynth::KnownClips().end(), id),
              ClipSynth::KnownClips().end())
        << id;
  // Any other name still sounds, the same every time.
  EXPECT_FALSE(ClipSynth::Make("some_new_clip", rate).empty());
  EXPECT_EQ(ClipSynth::Make("some_new_clip", rate), ClipSynth::Make("some_new_clip", rate));
}

TEST(AudioPlayer, SourcesGetChannelsAndTheSoundSwitchSilencesThem) {
  // SDL's dummy audio device: the mixer runs, nothing is heard, and no sound card is needed.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::World world;
  engine::World::Scope scope(world);
  const auto player = AudioPlayer::Open();
  ASSERT_TRUE(player->hasDevice());
  auto& source = world.CreateObject("Music").AddComponent<engine::AudioSource>();
  source.SetClip({"ambient", 0.0f});
  source.SetLoop(true);
  world.Step(1.0f / 60);
  player->Update(world);
  EXPECT_EQ(Mix_Playing(-1), 0);  // nothing asked for yet
  source.Play();
  world.Step(1.0f / 60);
  player->Update(world);
  ASSERT_EQ(Mix_Playing(-1), 1);
  int channel = -1;
  for (int c = 0; c < AudioPlayer::kChannels && channel < 0; ++c)
    if (Mix_Playing(c) != 0) channel = c;
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME);
  source.SetVolume(0.5f);
  player->Update(world);
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
  world.System<engine::AudioListener>().SetVolume(0.0f);  // the settings' sound switch
  player->Update(world);
  EXPECT_EQ(Mix_Volume(channel, -1), 0);
  world.System<engine::AudioListener>().SetVolume(1.0f);
  source.PlayOneShot({"button", 0.1f});
  player->Update(world);
  EXPECT_EQ(Mix_Playing(-1), 2);
  source.Stop();
  player->Update(world);
  EXPECT_EQ(Mix_Playing(channel), 0);
  world.Destroy(&source.gameObject());
  world.Step(1.0f / 60);
  player->Update(world);
}

}  // namespace
}  // namespace app
