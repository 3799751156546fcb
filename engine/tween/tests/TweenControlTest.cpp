/*
 * Drives a TweenManager directly, without a World, to check how tweens are stopped and what
 * happens when user code misbehaves. Tests create tweens on plain floats, advance the manager by
 * hand and then look at the floats, the handles and the counters raised by callbacks. Stopping can
 * come from the manager by target or id, from a handle, from an exception, or from a driver that
 * reports its target gone. Whichever way it happens, other tweens have to keep running and old
 * handles have to become harmless.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {

class TweenControl : public ::testing::Test {
 protected:
  void Step(float dt, int frames = 1) {
    // The same step is passed as scaled and unscaled time, so it makes no difference here which
    // clock a tween follows.
    for (int i = 0; i < frames; ++i) tweens.Update(dt, dt);
  }
  Tween FloatTo(float& target, float end, float duration) {
    // The lambdas keep a reference to the float, so it must outlive the tween. Linear ease keeps
    // the expected values simple fractions.
    return tweens.To<float>([&target] { return target; }, [&target](float v) { target = v; }, end, duration)
        .SetEase(Ease::Linear);
  }

  TweenManager tweens;
  float x = 0.0f;
  float y = 0.0f;
};

}  // namespace

TEST_F(TweenControl, KillByTargetIdAndAllTouchOnlyTheirTweens) {
  // The integers serve as targets by address; their values play no part.
  int targetA = 0;
  int targetB = 0;
  FloatTo(x, 10.0f, 1.0f).SetTarget(&targetA);
  FloatTo(y, 10.0f, 1.0f).SetTarget(&targetB).SetId("counter");
  Step(0.5f);
  EXPECT_TRUE(tweens.IsTweening(&targetA));
  // Asking for completion jumps x to its end at 10, whereas the kill by id below leaves y where it
  // was, at 5.
  EXPECT_EQ(tweens.Kill(&targetA, true), 1);
  EXPECT_FLOAT_EQ(x, 10.0f);
  EXPECT_FALSE(tweens.IsTweening(&targetA));
  EXPECT_TRUE(tweens.IsTweening(&targetB));
  EXPECT_EQ(tweens.KillById("nothing"), 0);
  EXPECT_EQ(tweens.KillById("counter"), 1);
  EXPECT_FLOAT_EQ(y, 5.0f);

  FloatTo(x, 0.0f, 1.0f);
  FloatTo(y, 0.0f, 1.0f);
  EXPECT_EQ(tweens.ActiveCount(), 2);
  EXPECT_EQ(tweens.KillAll(), 2);  // without completing
  EXPECT_FLOAT_EQ(x, 10.0f);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenControl, CompleteByTargetRaisesCompletion) {
  int target = 0;
  int completes = 0;
  // Nothing is stepped before Complete, so it has to skip a 2 s delay that has not begun to run
  // and still write the end value.
  FloatTo(x, 4.0f, 1.0f).SetTarget(&target).SetDelay(2.0f).OnComplete([&] { ++completes; });
  EXPECT_EQ(tweens.Complete(&target), 1);
  EXPECT_FLOAT_EQ(x, 4.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenControl, AThrowingCallbackKillsOnlyItsTween) {
  int kills = 0;
  const Tween bad = FloatTo(x, 10.0f, 1.0f)
                        .OnUpdate([&] {
                          // x goes 1, 2, 3, so the third update throws. The value is written
                          // before OnUpdate runs, which is why x stays at 3 and not 2.
                          if (x > 2.5f) throw std::runtime_error("boom");
                        })
                        .OnKill([&] { ++kills; });
  const Tween good = FloatTo(y, 10.0f, 1.0f);
  Step(0.1f, 5);
  EXPECT_FALSE(bad.IsActive());
  EXPECT_EQ(kills, 1);
  EXPECT_NEAR(x, 3.0f, 1e-4f);
  EXPECT_TRUE(good.IsPlaying());
  Step(0.1f, 5);
  EXPECT_FLOAT_EQ(y, 10.0f);
}

TEST_F(TweenControl, AThrowingGetterOrSetterKillsItsTweenAndIsLogged) {
  // Must exist before the steps, since the errors it looks for are logged during the updates.
  LogCapture log;
  const Tween badSetter = tweens
                              .To<float>([] { return 0.0f; },
                                         [](float v) {
                                           if (v > 0.5f) throw std::runtime_error("setter broke");
                                         },
                                         1.0f, 1.0f)
                              .SetEase(Ease::Linear);
  // This one fails on the first update, when the start value is read. The explicit return type is
  // needed because a lambda that just throws would otherwise return void.
  const Tween badGetter =
      tweens.To<float>([]() -> float { throw std::runtime_error("getter broke"); }, [](float) {}, 1.0f, 1.0f);
  // An exception in a nested tween ends the sequence that holds it, not merely the step.
  const Sequence holder = tweens.CreateSequence().Append(tweens.To<float>(
      [] { return 0.0f; }, [](float) { throw std::logic_error("nested setter broke"); }, 1.0f, 1.0f));
  const Tween fine = FloatTo(x, 1.0f, 1.0f);
  Step(0.4f);
  EXPECT_TRUE(badSetter.IsActive());
  EXPECT_FALSE(badGetter.IsActive());
  EXPECT_FALSE(holder.IsActive());
  // The setter accepts 0.4 in the first step and throws at 0.8 in this one.
  Step(0.4f);
  EXPECT_FALSE(badSetter.IsActive());
  EXPECT_TRUE(fine.IsPlaying());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "setter broke"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "getter broke"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "nested setter broke"));
}

TEST_F(TweenControl, CallbacksMayKillCompleteAndCreateTweens) {
  // The handle is declared first and assigned afterwards, so that the callback can capture it by
  // reference and act on its own tween while that tween is being updated.
  Tween self;
  self = FloatTo(x, 10.0f, 1.0f).OnUpdate([&] {
    if (x >= 5.0f) self.Kill();
  });
  Tween completer;
  completer = FloatTo(y, 10.0f, 1.0f).OnUpdate([&] { completer.Complete(); });
  float z = 0.0f;
  bool spawned = false;
  tweens.DelayedCall(0.2f, [&] {
    spawned = true;
    FloatTo(z, 1.0f, 0.1f);  // made during the update: starts with the next one
  });
  Step(0.2f);
  EXPECT_TRUE(spawned);
  EXPECT_FLOAT_EQ(y, 10.0f);
  EXPECT_FALSE(completer.IsActive());
  EXPECT_FLOAT_EQ(z, 0.0f);
  // x reads 4 and then 6, where the callback kills it; without the kill it would reach 8 by the
  // third step.
  Step(0.2f, 3);
  EXPECT_NEAR(x, 6.0f, 1e-4f);  // killed by the update that passed 5
  EXPECT_FLOAT_EQ(z, 1.0f);
}

TEST_F(TweenControl, HandlesGoInertWhenTheirTweenOrManagerIsGone) {
  Tween stale = FloatTo(x, 1.0f, 0.1f);
  Step(0.2f);
  EXPECT_FALSE(stale.IsActive());
  // The slot is reused by a new tween; the old handle must not reach it.
  const Tween fresh = FloatTo(y, 1.0f, 1.0f);
  stale.Kill();
  EXPECT_TRUE(fresh.IsActive());

  Tween orphan;
  {
    TweenManager local;
    float v = 0.0f;
    // The manager and the float both go out of scope while the handle lives on. Its later calls
    // must notice this and touch neither.
    orphan = local.To<float>([&] { return v; }, [&](float n) { v = n; }, 1.0f, 1.0f);
    EXPECT_TRUE(orphan.IsActive());
  }
  EXPECT_FALSE(orphan.IsActive());
  orphan.Complete();
  orphan.Kill(true);
  EXPECT_EQ(Tween().Duration(), 0.0f);
}

TEST_F(TweenControl, ATweenWhoseTargetIsGoneStopsWithoutWriting) {
  struct Probe final : TweenDriver {
    // The flag is shared so that the test can still change it after the manager has taken
    // ownership of the driver.
    std::shared_ptr<bool> alive;
    int* writes;
    Probe(std::shared_ptr<bool> a, int* w) : alive(std::move(a)), writes(w) {}
    bool Start(bool) override { return *alive; }
    void Apply(float) override { ++*writes; }
    bool Alive() const override { return *alive; }
  };
  auto alive = std::make_shared<bool>(true);
  int writes = 0;
  const Tween tween = tweens.Create(std::make_unique<Probe>(alive, &writes), 1.0f);
  Step(0.1f);
  EXPECT_EQ(writes, 1);
  *alive = false;
  // At most 0.4 s of the 1 s duration has passed, so the tween ends because Alive returns false,
  // and no further Apply may happen on the way.
  Step(0.1f, 3);
  EXPECT_EQ(writes, 1);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenControl, EndListenersHearCompletionOrKillOnce) {
  int ended = 0;
  const Tween a = FloatTo(x, 1.0f, 0.2f);
  a.AddEndListener([&] { ++ended; });
  const Tween b = FloatTo(y, 1.0f, 0.2f);
  b.AddEndListener([&] { ++ended; });
  b.Kill();
  EXPECT_EQ(ended, 1);
  // Tween a completes and is then removed automatically, which must count as one ending, not two.
  Step(0.1f, 3);
  EXPECT_EQ(ended, 2);
  a.AddEndListener([&] { ++ended; });  // already over: called at once
  EXPECT_EQ(ended, 3);
}
