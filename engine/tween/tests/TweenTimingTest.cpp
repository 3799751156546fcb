/*
 * Drives a TweenManager by hand with chosen frame times and checks what its tweens write and which
 * callbacks they fire, through delays, loops, eases, kills, pauses and replays. The fixture, built
 * anew for each test, holds the manager, one float that FloatTo's tweens read and write through
 * lambdas, and an event log. Tweens advance only when Update is called, so a test sets up its
 * tween, steps, and compares the result with a value worked out by hand.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {

class TweenTiming : public ::testing::Test {
 protected:
  // Update takes scaled time first and unscaled time second. Both get the same dt here, so the
  // time scale plays no part; a test that needs them to differ calls Update itself.
  void Step(float dt, int frames = 1) {
    for (int i = 0; i < frames; ++i) tweens.Update(dt, dt);
  }
  // Linear keeps the expected values simple: 0 to 10 over 1 s gains 1 per 0.1 s frame. A later
  // SetEase on the returned tween replaces it.
  Tween FloatTo(float end, float duration) {
    return tweens.To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration)
        .SetEase(Ease::Linear);
  }

  TweenManager tweens;
  float value = 0.0f;
  std::vector<std::string> events;
};

}  // namespace

TEST_F(TweenTiming, LinearTweenReachesItsEndOnTheLastFrameAndIsThenGone) {
  int completes = 0;
  const Tween tween = FloatTo(10.0f, 1.0f).OnComplete([&] { ++completes; });
  for (int frame = 1; frame <= 9; ++frame) {
    Step(0.1f);
    EXPECT_NEAR(value, static_cast<float>(frame), 1e-4f);
    EXPECT_TRUE(tween.IsPlaying());
  }
  Step(0.1f);
  EXPECT_FLOAT_EQ(value, 10.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(tween.IsActive());
  // A further frame shows that the finished tween is not updated again: the count stays at 1.
  Step(0.1f);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTiming, DelayHoldsTheStartAndTheStartValueIsReadWhenTheTweenStarts) {
  bool started = false;
  FloatTo(10.0f, 1.0f).SetDelay(0.5f).OnStart([&] { started = true; });
  Step(0.25f);
  value = 4.0f;  // changed during the delay: the tween must start from here
  // 0.25 + 0.2 = 0.45 s, just short of the 0.5 s delay, so the tween may neither start nor
  // overwrite the 4.
  Step(0.2f);
  EXPECT_FALSE(started);
  EXPECT_FLOAT_EQ(value, 4.0f);
  Step(0.55f);  // 0.5 s of delay, then 0.5 s of the tween
  EXPECT_TRUE(started);
  // Halfway from 4 to 10 is 7. Had the start been read when the tween was created, it would be 5.
  EXPECT_NEAR(value, 7.0f, 1e-4f);
}

TEST_F(TweenTiming, LoopTypesGiveTheirValuesAtEachTime) {
  struct Case {
    LoopType type;
    int loops;
    std::vector<float> expected;  // value after each 0.5 s step of a 1 s tween from 0 to 10
  };
  // At an inner loop boundary Restart already shows the next loop's start, so 1 s gives 0, while
  // the very last boundary gives the end, 10. Two Yoyo loops finish back at 0 after 2 s, and the
  // remaining steps leave it there. Incremental adds 10 per loop, up to 30.
  const std::vector<Case> cases = {
      {LoopType::Restart, 3, {5, 0, 5, 0, 5, 10}},
      {LoopType::Yoyo, 3, {5, 10, 5, 0, 5, 10}},
      {LoopType::Yoyo, 2, {5, 10, 5, 0, 0, 0}},
      {LoopType::Incremental, 3, {5, 10, 15, 20, 25, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // Must be reset before the tween runs, because the tween reads its start from here.
    value = 0.0f;
    int steps = 0;
    const Tween tween = FloatTo(10.0f, 1.0f).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
    for (float expected : c.expected) {
      Step(0.5f);
      EXPECT_NEAR(value, expected, 1e-4f);
    }
    EXPECT_EQ(steps, c.loops);
    EXPECT_FALSE(tween.IsActive());
  }
}

TEST_F(TweenTiming, YoyoPlaysTheEaseBackwardsInTime) {
  FloatTo(1.0f, 1.0f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
  // 0.25 s into the second loop, which runs time backwards from 1, so the ease is taken at 0.75:
  // 0.75 squared is 0.5625. Easing the way back afresh would give 1 - 0.0625 = 0.9375.
  Step(1.25f);
  EXPECT_NEAR(value, 0.5625f, 1e-4f);  // InQuad(0.75) on the way back
}

TEST_F(TweenTiming, EndlessLoopsRunUntilCompletedWhichEndsTheCurrentLoop) {
  int completes = 0;
  const Tween tween = FloatTo(10.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
  Step(0.25f, 13);  // 3.25 s: fourth loop, going back
  EXPECT_TRUE(tween.IsPlaying());
  EXPECT_NEAR(value, 7.5f, 1e-3f);
  tween.Complete();
  EXPECT_FLOAT_EQ(value, 0.0f);  // the end of a backward loop is the start value
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTiming, ALongFrameCrossesSeveralLoopsAndCountsEachStep) {
  int steps = 0;
  FloatTo(10.0f, 0.1f).SetLoops(5, LoopType::Incremental).OnStepComplete([&] { ++steps; });
  // 0.35 s holds three whole loops of 0.1 s and half of the fourth: 3 * 10 + 5 = 35.
  Step(0.35f);
  EXPECT_EQ(steps, 3);
  EXPECT_NEAR(value, 35.0f, 1e-3f);
  // Far more than the 0.15 s left, yet the steps stop at 5 and the value at 5 * 10 = 50.
  Step(10.0f);
  EXPECT_EQ(steps, 5);
  EXPECT_FLOAT_EQ(value, 50.0f);
}

TEST_F(TweenTiming, UnscaledTweensRunUnderTimeScaleZero) {
  float scaled = 0.0f;
  // The counterpart that follows scaled time and so must not move.
  tweens.Value<float>(0.0f, 1.0f, 1.0f, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
  FloatTo(1.0f, 1.0f).SetIgnoreTimeScale();
  // Scaled time stands still while unscaled time gains 5 * 0.1 = 0.5 s.
  for (int i = 0; i < 5; ++i) tweens.Update(0.0f, 0.1f);
  EXPECT_NEAR(value, 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(scaled, 0.0f);
}

TEST_F(TweenTiming, KillStopsWithoutCompletingAndKillWithCompleteJumpsToTheEnd) {
  // The returned callback holds its own copy of the name, since the string passed in is gone by
  // the time a tween calls it.
  const auto record = [this](const std::string& name) { return [this, name] { events.push_back(name); }; };
  const Tween a = FloatTo(10.0f, 1.0f).OnComplete(record("a complete")).OnKill(record("a kill"));
  Step(0.5f);
  a.Kill();
  EXPECT_FLOAT_EQ(value, 5.0f);
  EXPECT_FALSE(a.IsActive());
  a.Kill(true);  // a dead handle does nothing
  Step(1.0f);
  EXPECT_FLOAT_EQ(value, 5.0f);

  const Tween b = FloatTo(20.0f, 1.0f).OnComplete(record("b complete")).OnKill(record("b kill"));
  Step(0.5f);
  b.Kill(true);
  EXPECT_FLOAT_EQ(value, 20.0f);
  // A plain kill logs only the kill; killing with completion logs the completion first. The second
  // kill of the dead tween adds nothing.
  EXPECT_EQ(events, (std::vector<std::string>{"a kill", "b complete", "b kill"}));
}

TEST_F(TweenTiming, AKeptTweenStaysAfterCompletingAndCanBeRewoundAndReplayed) {
  int completes = 0;
  const Tween tween = FloatTo(10.0f, 1.0f).SetAutoKill(false).OnComplete([&] { ++completes; });
  // 1.5 s runs past the 1 s end; without auto-kill the tween is then complete but still active.
  Step(0.5f, 3);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_TRUE(tween.IsComplete());
  EXPECT_FALSE(tween.IsPlaying());
  tween.Rewind();
  EXPECT_FLOAT_EQ(value, 0.0f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(value, 0.0f);  // rewound tweens wait paused
  tween.Play();
  Step(0.5f, 2);
  EXPECT_FLOAT_EQ(value, 10.0f);
  // The replay completes once more, so Rewind also makes OnComplete ready to fire again.
  EXPECT_EQ(completes, 2);
  tween.Kill();
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTiming, PausedTweensHoldTheirPlace) {
  const Tween tween = FloatTo(10.0f, 1.0f);
  Step(0.3f);
  tween.Pause();
  // 0.9 s pass while paused. They are not caught up later: 0.3 s before and 0.3 s after the pause
  // give 6.
  Step(0.3f, 3);
  EXPECT_NEAR(value, 3.0f, 1e-4f);
  tween.Play();
  Step(0.3f);
  EXPECT_NEAR(value, 6.0f, 1e-4f);
}

TEST_F(TweenTiming, RelativeAndSpeedBasedTweensResolveWhenTheyStart) {
  value = 2.0f;
  // Relative to the start of 2, the end is 2 + 10 = 12, and 10 units at 5 per second take 2 s.
  // Halfway, after 1 s, the value is 7.
  const Tween tween = FloatTo(10.0f, 5.0f).SetRelative().SetSpeedBased();  // 10 units at 5 per second
  Step(1.0f);
  EXPECT_NEAR(value, 7.0f, 1e-4f);
  EXPECT_FLOAT_EQ(tween.Duration(), 2.0f);
  Step(1.0f);
  EXPECT_FLOAT_EQ(value, 12.0f);
}

TEST_F(TweenTiming, IntegerTweensRoundAndLandExactlyOnTheirEnd) {
  std::vector<int> seen;
  std::int64_t big = 0;
  tweens.Value<int>(0, 3, 0.3f, [&](int v) { seen.push_back(v); }).SetEase(Ease::Linear);
  // This number has no exact float form, so interpolating in float would miss the end.
  tweens.Value<std::int64_t>(0, 9'000'000'000'000LL, 1.0f, [&](std::int64_t v) { big = v; });
  Step(0.1f, 10);
  // The first write comes with the first frame, so there is no 0, and after the third frame the
  // tween is over and adds nothing more.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(big, 9'000'000'000'000LL);
}

TEST_F(TweenTiming, ZeroDurationTweensCompleteOnTheirFirstUpdate) {
  int completes = 0;
  FloatTo(3.0f, 0.0f).OnComplete([&] { ++completes; });
  Step(0.016f);
  EXPECT_FLOAT_EQ(value, 3.0f);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTiming, DefaultEaseIsOutQuadAndACurveCanReplaceTheEase) {
  // Unset takes back FloatTo's Linear and leaves the default: 1 - (1 - 0.5) squared = 0.75.
  FloatTo(1.0f, 1.0f).SetEase(Ease::Unset);
  Step(0.5f);
  EXPECT_FLOAT_EQ(value, 0.75f);

  float curved = 0.0f;
  tweens.Value<float>(0.0f, 1.0f, 1.0f, [&](float v) { curved = v; })
      .SetEase(AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f));
  Step(0.25f);
  EXPECT_FLOAT_EQ(curved, 0.5f);
  Step(1.0f);
  EXPECT_FLOAT_EQ(curved, 2.0f);  // a curve ending at 2 overshoots the end value
}

TEST_F(TweenTiming, TheSameFrameTimesGiveTheSameValues) {
  // Each call has its own manager and float, so the two runs share no state.
  const auto trace = [](const std::vector<float>& frames) {
    TweenManager manager;
    float x = 0.0f;
    std::vector<float> out;
    manager.To<float>([&] { return x; }, [&](float v) { x = v; }, 5.0f, 0.7f)
        .SetEase(Ease::OutElastic)
        .SetLoops(3, LoopType::Yoyo)
        .SetDelay(0.1f);
    for (float dt : frames) {
      manager.Update(dt, dt);
      out.push_back(x);
    }
    return out;
  };
  const std::vector<float> frames = {0.016f, 0.033f, 0.2f, 0.016f, 0.5f, 0.01f, 0.9f, 0.3f};
  // Compared without a tolerance: even the last bits of rounding must repeat.
  EXPECT_EQ(trace(frames), trace(frames));
}
