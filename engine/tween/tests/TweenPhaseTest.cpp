/*
 * Follows a tween's state through its handle and compares the active, playing and complete flags
 * together after every change. Standalone tweens are paused, completed, rewound and killed by
 * hand, and nested ones take their state from the position of their sequence. The last test checks
 * that a looped sequence yields the same values for a given time, however many updates were used
 * to get there.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/tween/TweenManager.h"

// How a tween moves between playing, paused, complete and killed, as its handle reports
// it, and where a sequence's play head lands however it gets there.

using namespace engine;

namespace {

class TweenPhases : public ::testing::Test {
 protected:
  void Step(float dt, int frames = 1) {
    for (int i = 0; i < frames; ++i) tweens.Update(dt, dt);
  }
  Tween To(float& target, float end, float duration) {
    return tweens.To<float>([&target] { return target; }, [&target](float v) { target = v; }, end, duration)
        .SetEase(Ease::Linear);
  }

  TweenManager tweens;
  float x = 0.0f;
  float y = 0.0f;
};

// Comparing the three flags as one value catches a call that sets one of them correctly but
// disturbs another.
struct Seen {
  bool active;
  bool playing;
  bool complete;
  bool operator==(const Seen&) const = default;
};

Seen Look(const TweenBase& t) { return {t.IsActive(), t.IsPlaying(), t.IsComplete()}; }

// Lets GoogleTest print readable flags when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Seen& s) {
  return out << "{active " << s.active << ", playing " << s.playing << ", complete " << s.complete << "}";
}

}  // namespace

TEST_F(TweenPhases, AKeptTweenOnlyLeavesCompleteByRewindAndNothingLeavesKilled) {
  // Without SetAutoKill(false) the tween would be removed on reaching its end, and the complete
  // state could not be observed.
  const Tween t = To(x, 1.0f, 1.0f).SetAutoKill(false);
  const Seen playing{true, true, false};
  const Seen paused{true, false, false};
  const Seen complete{true, false, true};
  const Seen killed{false, false, false};
  EXPECT_EQ(Look(t), playing);
  t.Pause();
  // Time that passes during the pause must not count: after resuming, the next 0.5 s brings x to
  // 0.5 and not to 1.
  Step(0.5f);
  EXPECT_EQ(Look(t), paused);
  EXPECT_FLOAT_EQ(x, 0.0f);
  t.TogglePause();
  Step(0.5f);
  EXPECT_EQ(Look(t), playing);
  EXPECT_FLOAT_EQ(x, 0.5f);

  t.Complete();
  EXPECT_EQ(Look(t), complete);
  EXPECT_FLOAT_EQ(x, 1.0f);
  t.Play();  // a complete tween does not play on
  t.TogglePause();
  t.Pause();
  Step(0.5f);
  EXPECT_EQ(Look(t), complete);

  t.Rewind();  // back to the start, paused
  EXPECT_EQ(Look(t), paused);
  EXPECT_FLOAT_EQ(x, 0.0f);
  t.Play();
  Step(0.5f, 2);
  EXPECT_EQ(Look(t), complete);  // reached the end by playing: kept there as well

  t.Kill();
  // The unary plus turns each lambda into a plain function pointer. The lambdas have different
  // types, and the list needs a single one.
  for (const auto& poke : {+[](const Tween& h) { h.Play(); }, +[](const Tween& h) { h.Rewind(); },
                           +[](const Tween& h) { h.Restart(); }, +[](const Tween& h) { h.Complete(); }}) {
    poke(t);
    // Stepping after each call also shows up a tween that would come back to life with the next
    // update.
    Step(0.5f);
    EXPECT_EQ(Look(t), killed);
  }
  EXPECT_FLOAT_EQ(x, 1.0f);
}

TEST_F(TweenPhases, ATweenKilledWhileBeingRewoundStaysKilled) {
  LogCapture log;
  bool broken = false;
  const Tween t = tweens
                      .To<float>([this] { return x; },
                                 [this, &broken](float v) {
                                   if (broken) throw std::runtime_error("setter broke");
                                   x = v;
                                 },
                                 1.0f, 1.0f)
                      .SetAutoKill(false);
  Step(1.0f);
  ASSERT_TRUE(t.IsComplete());
  broken = true;
  t.Restart();  // writing the start value throws: the tween is killed, not played
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "setter broke"));
  // With the setter working again, a tween that was still alive would write a new value here, so x
  // staying at 1 shows that it is really gone.
  broken = false;
  Step(0.5f);
  EXPECT_FLOAT_EQ(x, 1.0f);
}

TEST_F(TweenPhases, ANestedTweenIsCompleteOnlyWhileItsSequenceIsPastItsEnd) {
  const Tween first = To(x, 10.0f, 1.0f);
  const Tween second = To(y, 20.0f, 1.0f);
  // One pass takes 2 s and the second runs backwards, so 3.5 s corresponds to 4 - 3.5 = 0.5 s on
  // the timeline. The first step is half way again and has to give up its complete state.
  const Sequence seq = tweens.CreateSequence().Append(first).Append(second).SetLoops(2, LoopType::Yoyo);
  Step(0.5f, 3);  // 1.5 s: the second step is half way
  EXPECT_EQ(Look(first), (Seen{true, false, true}));
  EXPECT_EQ(Look(second), (Seen{true, true, false}));
  Step(0.5f, 4);  // 3.5 s: half way back through the first step
  EXPECT_EQ(Look(first), (Seen{true, true, false}));
  EXPECT_FLOAT_EQ(x, 5.0f);
  EXPECT_FLOAT_EQ(y, 0.0f);
  seq.Pause();
  EXPECT_EQ(Look(first), (Seen{true, false, false}));  // follows its sequence
}

TEST_F(TweenPhases, TheTimelineLandsOnTheSameValuesInSmallStepsOrOneJump) {
  // Two linear steps, 0 -> 10 in the first second and 0 -> 20 in the next, looped twice.
  struct Case {
    LoopType loop;
    float at;
    float x;
    float y;
  };
  // At 2.5 s, Yoyo is at 4 - 2.5 = 1.5 s of the pass, giving 10 and 10, while Restart is at 0.5 s,
  // giving 5 and 0. In the Restart case the second value also has to return to its start.
  const Case cases[] = {
      {LoopType::Yoyo, 1.5f, 10.0f, 10.0f},    {LoopType::Yoyo, 2.5f, 10.0f, 10.0f},
      {LoopType::Yoyo, 3.5f, 5.0f, 0.0f},      {LoopType::Restart, 2.5f, 5.0f, 0.0f},
      {LoopType::Restart, 3.5f, 10.0f, 10.0f},
  };
  for (const Case& c : cases) {
    // One frame jumps over step and loop boundaries in a single update, while 250 frames add up
    // rounding errors, hence the tolerance below.
    for (const int frames : {1, 7, 250}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(c.loop)) + " at " + std::to_string(c.at) + " in " +
                   std::to_string(frames) + " frames");
      // A new manager and new floats for each run keep start values from carrying over.
      TweenManager manager;
      float a = 0.0f;
      float b = 0.0f;
      auto to = [&manager](float& v, float end) {
        return manager.To<float>([&v] { return v; }, [&v](float n) { v = n; }, end, 1.0f)
            .SetEase(Ease::Linear);
      };
      manager.CreateSequence().Append(to(a, 10.0f)).Append(to(b, 20.0f)).SetLoops(2, c.loop);
      for (int i = 0; i < frames; ++i) manager.Update(c.at / static_cast<float>(frames), 0.0f);
      EXPECT_NEAR(a, c.x, 1e-3f);
      EXPECT_NEAR(b, c.y, 1e-3f);
    }
  }
}
