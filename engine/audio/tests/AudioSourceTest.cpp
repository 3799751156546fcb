/*
 * Drives one audio source by hand through a test world and checks its clock, its stops, its volume
 * and its queue of one-shots. Time moves only when the world is stepped, so each expected position
 * is the sum of the steps times the pitch. The listener is looked up through the current world,
 * which the fixture sets before a test body runs.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {
// Members are built in the order written: the world first, then the scope that makes it current,
// then the source inside it. Destruction runs backwards, so the scope ends while its world still
// exists.
class AudioFixture : public ::testing::Test {
 protected:
  World world;
  World::Scope scope{world};
  AudioSource& source = world.CreateObject("sounds").AddComponent<AudioSource>();
};
}  // namespace

TEST_F(AudioFixture, TimeAdvancesWithUnscaledFramesTimesPitchAndStopsAtTheEnd) {
  source.SetClip({"win", 2.0f});
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  world.Step(0.5f);
  EXPECT_FLOAT_EQ(source.time(), 0.5f);
  world.SetTimeScale(0.0f);  // a paused game does not hold its sounds
  world.Step(0.5f);
  EXPECT_FLOAT_EQ(source.time(), 1.0f);
  source.SetPitch(2.0f);
  // 0.25 s at pitch 2 adds 0.5, so the clock goes from 1.0 to 1.5.
  world.Step(0.25f);
  EXPECT_FLOAT_EQ(source.time(), 1.5f);
  // Another 1.0 would reach 2.5, past the 2.0 s clip: the source stops and its time returns to 0.
  world.Step(0.5f);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_FLOAT_EQ(source.time(), 0.0f);
}

TEST_F(AudioFixture, LoopingWrapsAndUnknownLengthPlaysUntilStopped) {
  source.SetClip({"ambient", 1.0f});
  source.SetLoop(true);
  source.Play();
  // 2.5 s of a 1 s clip wraps twice and leaves 0.5; the check has a tolerance because many small
  // steps add up rounding.
  world.RunFor(2.5f, 4.0f);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.5f, 1e-4f);

  // A length of 0 means unknown, so there is no end to reach.
  source.SetClip({"stream", 0.0f});  // a new clip stops the old one
  EXPECT_FALSE(source.isPlaying());
  source.Play();
  world.RunFor(100.0f, 1.0f);
  EXPECT_TRUE(source.isPlaying());
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioFixture, PauseListenerAndVolumes) {
  source.SetClip({"cash", 3.0f});
  source.Play();
  source.Pause();
  world.Step(1.0f);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_FLOAT_EQ(source.time(), 0.0f);
  source.UnPause();
  AudioListener::Current().SetPause(true);
  world.Step(1.0f);
  EXPECT_FLOAT_EQ(source.time(), 0.0f);
  AudioListener::Current().SetPause(false);
  world.Step(1.0f);
  EXPECT_FLOAT_EQ(source.time(), 1.0f);

  source.SetVolume(1.5f);  // kept within 0..1
  EXPECT_FLOAT_EQ(source.volume(), 1.0f);
  AudioListener::Current().SetVolume(0.0f);
  EXPECT_FLOAT_EQ(source.audibleVolume(), 0.0f);
  AudioListener::Current().SetVolume(1.0f);
  source.SetVolume(0.5f);
  EXPECT_FLOAT_EQ(source.audibleVolume(), 0.5f);
  source.SetMute(true);
  EXPECT_FLOAT_EQ(source.audibleVolume(), 0.0f);

  World other;  // every world has its own listener
  World::Scope inOther(other);
  EXPECT_FLOAT_EQ(AudioListener::Current().volume(), 1.0f);
}

TEST_F(AudioFixture, RequestsAreCountedAndOneShotsQueued) {
  const int start = source.changeCount();
  source.SetClip({"button", 0.2f});
  source.Play();
  source.Play();
  source.Stop();
  source.Stop();  // already stopped: nothing new
  EXPECT_EQ(source.playCount(), 2);
  // The clip, two plays and the first stop make 4 changes.
  EXPECT_EQ(source.changeCount() - start, 4);
  source.SetVolume(0.5f);
  for (int i = 0; i < 40; ++i) source.PlayOneShot({"coin" + std::to_string(i), 0.1f}, 0.5f);
  const auto shots = source.TakeOneShots();
  // Of the 40 requests only the newest are kept, so the last one must survive.
  ASSERT_EQ(shots.size(), AudioSource::kMaxQueuedOneShots);
  EXPECT_EQ(shots.back().clip.id, "coin39");
  // 0.5 of the source times 0.5 of the shot.
  EXPECT_FLOAT_EQ(shots.back().volume, 0.25f);
  EXPECT_TRUE(source.queuedOneShots().empty());
}

TEST_F(AudioFixture, PlayOnAwakeAndCopiesStartStopped) {
  GameObject& go = world.CreateObject("music");
  go.SetActive(false);
  auto& music = go.AddComponent<AudioSource>();
  music.SetClip({"theme", 60.0f});
  music.SetPlayOnAwake(true);
  go.SetActive(true);
  EXPECT_TRUE(music.isPlaying());
  world.Step(1.0f);
  // Turned off before copying, so a playing copy could only have inherited the playback state.
  music.SetPlayOnAwake(false);
  GameObject& copy = world.Instantiate(go);
  auto* c = copy.GetComponent<AudioSource>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->clip().id, "theme");
  EXPECT_FALSE(c->isPlaying());
  EXPECT_FLOAT_EQ(c->time(), 0.0f);
}
