/*
 * Tests the state that rendering components and settings keep, without drawing anything. Most
 * tests read a change counter, call setters with new, repeated and out-of-range values, and check
 * that only real changes were counted. The particle and rope tests also move the world's time
 * forward and follow what the components do with it. Quality settings and haptics are reached
 * through Current() while the fixture's world is in scope.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/Haptics.h"
#include "engine/core/LogCapture.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Rope.h"
#include "engine/render/RopeMesh.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {
// Every test gets a new world. The scope is declared after the world, so it is set up later and
// ends before the world is destroyed.
class RenderStateFixture : public ::testing::Test {
 protected:
  World world;
  World::Scope scope{world};
};
}  // namespace

TEST_F(RenderStateFixture, RendererStateChangesAreCountedOncePerRealChange) {
  auto& line = world.CreateObject("hint").AddComponent<LineRenderer>();
  auto& sprite = world.CreateObject("tree").AddComponent<SpriteRenderer>();
  auto& text = world.CreateObject("score").AddComponent<TextMesh>();
  const int l0 = line.changeCount();
  line.SetPositionCount(2);  // already 2
  line.SetPosition(0, {1, 0, 0});
  line.SetPosition(1, {2, 0, 0});
  line.SetPosition(1, {2, 0, 0});
  line.SetStartColor(Color::red());
  line.SetEndColor(Color::red());
  line.SetStartWidth(-1.0f);  // taken as 0
  // Two moved points, two colours and the width; the repeated point and the unchanged point count
  // add nothing. The width of -1 counts because the stored width changed, to 0.
  EXPECT_EQ(line.changeCount() - l0, 5);
  EXPECT_EQ(line.positions(), (std::vector<Vector3>{{1, 0, 0}, {2, 0, 0}}));
  EXPECT_EQ(line.startWidth(), 0.0f);
  LogCapture log;
  // Index 2 is one past the last of two points. Writing there is logged and does not lengthen the
  // line, and reading outside it gives zero.
  line.SetPosition(2, {});
  EXPECT_TRUE(log.Contains("no point 2"));
  EXPECT_EQ(line.GetPosition(-1), Vector3::zero());

  const int s0 = sprite.changeCount();
  sprite.SetSprite("tree_3");
  sprite.SetColor(Color::green());
  sprite.SetColor(Color::green());
  EXPECT_EQ(sprite.changeCount() - s0, 2);

  const int t0 = text.changeCount();
  text.SetText("+50");
  text.SetText("+50");
  text.SetFontSize(0);  // taken as 1
  // The new text and the font size, which is raised from 0 to 1; the same text again is not a
  // change.
  EXPECT_EQ(text.changeCount() - t0, 2);
  EXPECT_EQ(text.fontSize(), 1);
}

TEST_F(RenderStateFixture, ParticleSystemPlaysStopsClearsAndReachesChildren) {
  GameObject& fx = world.CreateObject("star");
  // Kept inactive while it is set up, so that it wakes with its final settings and not with the
  // defaults.
  fx.SetActive(false);
  auto& ps = fx.AddComponent<ParticleSystem>();
  ps.SetRateOverTime(10.0f);
  ps.SetStartLifetime(1.0f);
  ps.SetLoop(false);
  ps.SetDuration(2.0f);
  ps.SetStartColor(Color::yellow());
  GameObject& sparks = world.CreateObject("sparks", &fx.transform());
  auto& child = sparks.AddComponent<ParticleSystem>();
  child.SetPlayOnAwake(false);
  fx.SetActive(true);  // plays on waking
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_FALSE(child.isPlaying());

  world.RunFor(0.5f, 10.0f);
  // 10 a second for 0.5 s.
  EXPECT_EQ(ps.particleCount(), 5);
  world.RunFor(1.0f, 10.0f);
  // After 1.5 s, 15 have been born, and the 5 from the first half second have outlived their 1 s.
  EXPECT_EQ(ps.particleCount(), 10);  // born over the last second, older ones died
  world.RunFor(1.0f, 10.0f);          // emission ended at 2 s; the last ones live on
  EXPECT_FALSE(ps.isEmitting());
  // A system that runs out by itself counts as playing until its last particle is gone, here by 3
  // s, after which the next run finds it stopped.
  EXPECT_TRUE(ps.isPlaying());
  world.RunFor(1.0f, 10.0f);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_TRUE(ps.isStopped());

  ps.Play();  // with its children
  EXPECT_TRUE(child.isPlaying());
  world.RunFor(0.5f, 10.0f);
  ps.Stop();
  // An explicit Stop ends playing at once, for the child too, although particles are still alive.
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_FALSE(child.isPlaying());
  EXPECT_GT(ps.particleCount(), 0);
  // False leaves the children out, so the child keeps its particles.
  ps.Clear(false);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_GT(child.particleCount(), 0);
  // Emit adds particles directly, even while the system is stopped.
  ps.Emit(3);
  EXPECT_EQ(ps.particleCount(), 3);

  const int before = ps.changeCount();
  ps.SetEmissionEnabled(false);
  ps.SetStartColor(Color::yellow());
  // Only the emission switch counts; the colour was yellow already.
  EXPECT_EQ(ps.changeCount() - before, 1);
  GameObject& copy = world.Instantiate(fx);
  auto* c = copy.GetComponent<ParticleSystem>();
  ASSERT_NE(c, nullptr);
  // Settings are copied but live particles are not: the original has 3 at this point.
  EXPECT_EQ(c->particleCount(), 0);
  EXPECT_EQ(c->startColor(), Color::yellow());
  EXPECT_TRUE(c->isPlaying());  // plays on waking, as the template says
}

TEST_F(RenderStateFixture, RopeSagsBetweenItsEndsAndItsTubeFollows) {
  GameObject& a = world.CreateObject("first");
  GameObject& b = world.CreateObject("second");
  b.transform().SetPosition({4, 0, 0});
  GameObject& strand = world.CreateObject("strand");
  auto& rope = strand.AddComponent<Rope>();
  rope.SetSegmentCount(8);
  rope.SetEnds(&a.transform(), &b.transform());
  rope.SetRestLength(5.0f);
  auto& tube = strand.AddComponent<RopeMesh>();
  // Eight segments have nine points, so index 4 is the middle one.
  ASSERT_EQ(rope.points().size(), 9u);
  EXPECT_EQ(rope.points().front(), Vector3::zero());
  EXPECT_EQ(rope.points().back(), (Vector3{4, 0, 0}));
  // The rope is 5 long over a gap of 4, and the spare length becomes sag.
  EXPECT_LT(rope.points()[4].y, -1.0f);  // the middle hangs down
  float length = 0.0f;
  for (std::size_t i = 1; i < rope.points().size(); ++i)
    length += Vector3::Distance(rope.points()[i - 1], rope.points()[i]);
  // The tolerance is wide because straight pieces between the points only approximate a hanging
  // curve.
  EXPECT_NEAR(length, 5.0f, 0.2f);

  world.Step(0.1f);
  ASSERT_NE(tube.mesh(), nullptr);
  EXPECT_EQ(tube.rebuildCount(), 1);
  world.Step(0.1f);  // nothing moved
  // The tube keeps its mesh while the rope is unchanged, so a still rope costs no rebuild.
  EXPECT_EQ(tube.rebuildCount(), 1);
  b.transform().SetPosition({6, 0, 0});  // pulled taut
  world.Step(0.1f);
  EXPECT_EQ(tube.rebuildCount(), 2);
  // The ends are now 6 apart, more than the rest length of 5, so no slack is left and the rope is
  // straight.
  EXPECT_NEAR(rope.points()[4].y, 0.0f, 1e-5f);
  EXPECT_NEAR(tube.mesh()->boundsMax().x, 6.0f, 1e-3f);

  // A copied rope follows the copied ends when they were copied with it.
  a.transform().SetParent(&strand.transform());
  b.transform().SetParent(&strand.transform());
  // Both ends must be children of the strand by now. CloneMap can only redirect a handle whose
  // target lies within the copied tree.
  GameObject& copy = world.Instantiate(strand);
  auto* copied = copy.GetComponent<Rope>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->startPoint(), copy.transform().Find("first"));
  EXPECT_EQ(copied->endPoint(), copy.transform().Find("second"));
}

TEST_F(RenderStateFixture, LightAndQualitySettings) {
  auto& light = world.CreateObject("sun").AddComponent<Light>();
  const int l0 = light.changeCount();
  light.SetShadows(LightShadows::Soft);
  light.SetIntensity(-2.0f);
  light.SetSpotAngle(500.0f);
  light.SetColor(Color::white());  // unchanged
  // Shadows, intensity and spot angle; the last two are stored as the nearest allowed values, 0
  // and 179.
  EXPECT_EQ(light.changeCount() - l0, 3);
  EXPECT_EQ(light.intensity(), 0.0f);
  EXPECT_EQ(light.spotAngle(), 179.0f);

  // What the game's low tier asks for.
  QualitySettings& q = QualitySettings::Current();
  const int q0 = q.changeCount();
  q.SetQualityLevel(0, true);
  q.SetVSyncCount(0);
  q.SetTargetFrameRate(30);
  q.SetShadowDistance(0.0f);
  q.SetShadows(ShadowQuality::Disable);
  EXPECT_EQ(q.changeCount() - q0, 5);
  EXPECT_EQ(q.qualityLevel(), 0);
  // Reports the true passed to SetQualityLevel, and the setters called since then have not cleared
  // it.
  EXPECT_TRUE(q.lastChangeWasExpensive());
  EXPECT_EQ(q.targetFrameRate(), 30);
  LogCapture log;
  q.SetQualityLevel(7);
  EXPECT_EQ(q.qualityLevel(), 0);
  EXPECT_TRUE(log.Contains("no quality level 7"));
  World other;
  // Each world has its own settings, so lowering the level in the first leaves a new world at 2.
  EXPECT_EQ(other.System<QualitySettings>().qualityLevel(), 2);
}

TEST_F(RenderStateFixture, HapticPulsesReachTheServiceAndAreRecorded) {
  struct Recorder : HapticService {
    std::vector<HapticType> pulses;
    void Pulse(HapticType type) override { pulses.push_back(type); }
  };
  Haptics& haptics = Haptics::Current();
  haptics.Light();  // no service yet: only recorded
  auto device = std::make_shared<Recorder>();
  haptics.SetService(device);
  haptics.Medium();
  haptics.Success();
  haptics.Pulse(HapticType::Failure);
  EXPECT_EQ(device->pulses,
            (std::vector<HapticType>{HapticType::Medium, HapticType::Success, HapticType::Failure}));
  // The service saw three pulses, while the record also holds the one asked for before there was a
  // service.
  EXPECT_EQ(haptics.requests().size(), 4u);
  EXPECT_EQ(haptics.requests().front(), HapticType::Light);
  EXPECT_EQ(haptics.requestCount(), 4);
}
