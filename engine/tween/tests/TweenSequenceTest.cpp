/*
 * Builds sequences on a bare TweenManager and checks where their steps fall on the timeline and
 * how they loop, nest, rewind, complete and fail. Tests move time forward by hand, then compare
 * floats written by the steps and an ordered list of names recorded by callbacks. A step reads its
 * start value when the sequence first reaches it, which lets steps on the same value follow one
 * another. A sequence accepts steps until it has started, and from then on its children obey it
 * and not their own handles. The final tests compare fine, coarse and immediate playback of one
 * elaborate sequence and the reuse of freed slots.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {

class TweenSequence : public ::testing::Test {
 protected:
  void Step(float dt, int frames = 1) {
    for (int i = 0; i < frames; ++i) tweens.Update(dt, dt);
  }
  Tween To(float& target, float end, float duration) {
    // The target is held by reference and has to outlive the tween. Linear ease makes the expected
    // values below simple proportions.
    return tweens.To<float>([&target] { return target; }, [&target](float v) { target = v; }, end, duration)
        .SetEase(Ease::Linear);
  }
  std::function<void()> Record(std::string name) {
    // The name is copied into the callback, as the parameter is gone by the time it fires.
    return [this, name] { events.push_back(name); };
  }

  TweenManager tweens;
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  std::vector<std::string> events;
};

}  // namespace

TEST_F(TweenSequence, AppendJoinIntervalAndInsertPlaceStepsOnTheTimeline) {
  // The timeline is x from 0 to 1 s with y beside it from 0 to 0.5 s, an empty stretch to 1.5 s,
  // then z to 2.5 s. The inserted callback sits at an absolute 0.25 s and does not move the end,
  // so the appended one fires at 2.5 s, just before completion.
  const Sequence seq = tweens.CreateSequence()
                           .Append(To(x, 10.0f, 1.0f))
                           .Join(To(y, 10.0f, 0.5f).OnComplete(Record("y done")))
                           .AppendInterval(0.5f)
                           .Append(To(z, 10.0f, 1.0f))
                           .InsertCallback(0.25f, Record("quarter"))
                           .AppendCallback(Record("end"))
                           .OnComplete(Record("sequence done"));
  EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);

  Step(0.25f);
  EXPECT_FLOAT_EQ(x, 2.5f);
  EXPECT_FLOAT_EQ(y, 5.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"quarter"}));
  Step(0.25f);
  EXPECT_FLOAT_EQ(y, 10.0f);
  EXPECT_EQ(events.back(), "y done");
  Step(0.5f);
  EXPECT_FLOAT_EQ(x, 10.0f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(z, 0.0f);  // still in the interval
  Step(0.5f);
  EXPECT_FLOAT_EQ(z, 5.0f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(z, 10.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"quarter", "y done", "end", "sequence done"}));
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequence, JoinedStepsWithDelaysStaggerFromOneAnother) {
  // Letters popping in one after another: each joined step waits its own delay after the
  // start of the step before it.
  std::vector<float> letters(3, 0.0f);
  // There are two intervals so that the last step starts at 0.5 s while the sequence already lasts
  // 1 s. The first joined tween counts its delay from 0.5 s, not from the beginning or the end.
  Sequence seq = tweens.CreateSequence().AppendInterval(0.5f).AppendInterval(0.5f);
  for (float& letter : letters)
    seq.Join(To(letter, 1.0f, 0.1f).SetDelay(0.05f)).Join(To(z, 1.0f, 0.1f).SetDelay(0.05f));
  // Letter k starts at 0.5 + (2k + 1) x 0.05.
  Step(0.54f);
  EXPECT_FLOAT_EQ(letters[0], 0.0f);
  Step(0.01f);
  // The time is now 0.6 s: the first letter started at 0.55 and is half done, and the second is
  // not due until 0.65.
  Step(0.05f);
  EXPECT_NEAR(letters[0], 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(letters[1], 0.0f);
  Step(0.1f);
  EXPECT_NEAR(letters[1], 0.5f, 1e-4f);
  // The last joined tween starts at 0.8 s and ends at 0.9 s, inside the second interval, so the
  // length does not grow.
  EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
}

TEST_F(TweenSequence, AppendedStepsOnOneValueChainFromWhereTheLastOneEnded) {
  // The second tween must take its start value when its turn comes. Read at creation it would be
  // 0, and x would stay at 0 instead of passing 5 at 1.5 s.
  tweens.CreateSequence().Append(To(x, 10.0f, 1.0f)).Append(To(x, 0.0f, 1.0f));
  Step(0.5f, 3);
  EXPECT_FLOAT_EQ(x, 5.0f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(x, 0.0f);
}

TEST_F(TweenSequence, PrependShiftsWhatIsAlreadyThere) {
  // The two prepends move x from 0 to 0.5 s and then to 1 s, and y from 0 to 0.5 s. The callback
  // is inserted after them, so nothing shifts it away from 0.
  tweens.CreateSequence()
      .Append(To(x, 10.0f, 1.0f))
      .Prepend(To(y, 10.0f, 0.5f))
      .PrependInterval(0.5f)
      .InsertCallback(0.0f, Record("at zero"));
  Step(0.5f);
  EXPECT_EQ(events, (std::vector<std::string>{"at zero"}));
  EXPECT_FLOAT_EQ(y, 0.0f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(y, 10.0f);
  EXPECT_FLOAT_EQ(x, 0.0f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(x, 5.0f);
}

TEST_F(TweenSequence, NestedDelaysLoopsAndSequencesTakeTheirWholeLength) {
  const Sequence inner = tweens.CreateSequence().Append(To(y, 10.0f, 1.0f)).SetDelay(0.5f);
  const Sequence outer = tweens.CreateSequence()
                             .Append(To(x, 10.0f, 0.5f).SetLoops(2, LoopType::Yoyo))
                             .Append(inner)
                             .AppendCallback(Record("end"));
  // Two loops of 0.5 s make 1 s, and the inner sequence adds its 0.5 s delay and 1 s of play: 2.5
  // s in total.
  EXPECT_FLOAT_EQ(outer.Duration(), 2.5f);
  EXPECT_TRUE(inner.IsNested());
  Step(0.75f);
  EXPECT_FLOAT_EQ(x, 5.0f);  // on its way back
  Step(0.75f);
  EXPECT_FLOAT_EQ(x, 0.0f);
  EXPECT_FLOAT_EQ(y, 0.0f);  // inner still in its delay
  Step(0.5f);
  EXPECT_FLOAT_EQ(y, 5.0f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(y, 10.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"end"}));
}

TEST_F(TweenSequence, YoyoLoopsPlayTheStepsBackwardsInReverseOrder) {
  const Sequence seq = tweens.CreateSequence()
                           .Append(To(x, 10.0f, 1.0f))
                           .Append(To(y, 10.0f, 1.0f))
                           .SetLoops(2, LoopType::Yoyo);
  // 2.5 s is 0.5 s into the way back, so y, the last step, is undone first while x still holds its
  // end value.
  Step(0.5f, 5);  // half a second into the way back
  EXPECT_FLOAT_EQ(x, 10.0f);
  EXPECT_FLOAT_EQ(y, 5.0f);
  Step(0.5f, 2);
  EXPECT_FLOAT_EQ(x, 5.0f);
  EXPECT_FLOAT_EQ(y, 0.0f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(x, 0.0f);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequence, RestartLoopsReplayCallbacksAndNestedCompletionsEachLoop) {
  int steps = 0;
  tweens.CreateSequence()
      .AppendCallback(Record("start"))
      .Append(To(x, 10.0f, 1.0f).OnComplete(Record("x done")))
      .SetLoops(3)
      .OnStepComplete([&] { ++steps; });
  Step(0.5f);
  EXPECT_FLOAT_EQ(x, 5.0f);
  // This step crosses the loop boundary at 1 s, so a single update has to finish the first pass,
  // fire the callbacks on both sides and play 0.25 s of the second.
  Step(0.75f);
  EXPECT_FLOAT_EQ(x, 2.5f);  // second loop restarted from the start value
  Step(0.25f, 7);
  // The time has reached exactly 3 s. Each pass must have raised its callbacks once, with none
  // lost or doubled at the boundaries.
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "x done", "start", "x done", "start", "x done"}));
}

TEST_F(TweenSequence, AKeptSequenceCanBePausedRewoundAndReplayed) {
  const Sequence banner = tweens.CreateSequence()
                              .Append(To(x, 1.0f, 0.5f))
                              .AppendInterval(1.0f)
                              .Append(To(x, 0.0f, 0.2f))
                              .AppendCallback(Record("hidden"))
                              .SetAutoKill(false);
  Step(0.25f);
  banner.Pause();
  Step(1.0f);
  EXPECT_FLOAT_EQ(x, 0.5f);
  banner.Play();
  // The sequence lasts 0.5 + 1 + 0.2 = 1.7 s, and 0.25 s was played before the pause, so these 2 s
  // carry it past the end.
  Step(0.5f, 4);
  EXPECT_FLOAT_EQ(x, 0.0f);
  EXPECT_TRUE(banner.IsComplete());
  EXPECT_TRUE(banner.IsActive());

  x = 0.3f;  // whatever the screen left there
  banner.Rewind();
  EXPECT_FLOAT_EQ(x, 0.0f);  // back at the start value captured on the first run
  banner.Play();
  Step(0.25f);
  // From the captured start of 0, half of the first step gives 0.5. Had the 0.3 been taken as a
  // new start, it would be 0.65.
  EXPECT_FLOAT_EQ(x, 0.5f);
  Step(0.5f, 4);
  EXPECT_EQ(events, (std::vector<std::string>{"hidden", "hidden"}));
  banner.Restart();
  Step(0.5f);
  EXPECT_FLOAT_EQ(x, 1.0f);
}

TEST_F(TweenSequence, CompleteRunsTheRestAndKillStopsEveryStep) {
  const Tween last = To(y, 4.0f, 1.0f);
  const Sequence a =
      tweens.CreateSequence().Append(To(x, 10.0f, 1.0f)).AppendCallback(Record("cb")).Append(last);
  Step(0.5f);
  // Completing plays out the remaining steps and also fires the callbacks that lie ahead, unlike
  // the kill further down, which leaves its callback unfired.
  a.Complete();
  EXPECT_FLOAT_EQ(x, 10.0f);
  EXPECT_FLOAT_EQ(y, 4.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"cb"}));
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(last.IsActive());

  const Tween child = To(z, 10.0f, 1.0f).OnKill(Record("child killed"));
  const Sequence b = tweens.CreateSequence().Append(child).AppendCallback(Record("never"));
  Step(0.5f);
  child.Kill();  // a nested tween follows its sequence: ignored
  EXPECT_TRUE(child.IsActive());
  // Killing the parent ends the child as well and raises the child's own OnKill, while z keeps the
  // 5 it had reached.
  b.Kill();
  EXPECT_FALSE(child.IsActive());
  Step(1.0f);
  EXPECT_FLOAT_EQ(z, 5.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"cb", "child killed"}));
}

TEST_F(TweenSequence, StartedOrTakenTweensAndStartedSequencesRefuseSteps) {
  const Tween running = To(x, 1.0f, 1.0f);
  Step(0.1f);
  const Tween fresh = To(y, 1.0f, 1.0f);
  // The running tween is refused because it has already started, and the second append of fresh
  // because the sequence already owns it. One step of 1 s remains.
  const Sequence seq = tweens.CreateSequence().Append(running).Append(fresh).Append(fresh);
  EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
  EXPECT_TRUE(running.IsPlaying());
  // This update starts the sequence, which closes it to the steps offered next and keeps it from
  // being nested in another one.
  Step(0.1f);
  seq.Append(To(z, 1.0f, 1.0f)).AppendInterval(5.0f);
  EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
  const Sequence other = tweens.CreateSequence();
  other.Append(seq);  // started: refused
  EXPECT_FALSE(seq.IsNested());
}

TEST_F(TweenSequence, AThrowingCallbackKillsTheWholeSequence) {
  const Sequence seq = tweens.CreateSequence()
                           .Append(To(x, 10.0f, 1.0f))
                           .AppendCallback([] { throw std::runtime_error("bad"); })
                           .Append(To(y, 10.0f, 1.0f));
  // The second update reaches 1.2 s and crosses the callback at 1 s. The y step would have begun
  // within that same update, so the exception has to stop it before it writes.
  Step(0.6f, 2);
  EXPECT_FALSE(seq.IsActive());
  Step(1.0f);
  EXPECT_FLOAT_EQ(y, 0.0f);
}

TEST_F(TweenSequence, DelayedCallsFireOnceAfterTheirDelay) {
  int calls = 0;
  int unscaledCalls = 0;
  tweens.DelayedCall(0.5f, [&] { ++calls; });
  tweens.DelayedCall(
      0.5f, [&] { ++unscaledCalls; }, true);
  // Scaled time stands still while 4 x 0.15 = 0.6 s of unscaled time passes, so just the call made
  // with the flag set may fire.
  for (int i = 0; i < 4; ++i) tweens.Update(0.0f, 0.15f);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(unscaledCalls, 1);
  Step(0.25f, 2);
  EXPECT_EQ(calls, 1);
  Step(1.0f);
  EXPECT_EQ(calls, 1);
}

namespace {

// A sequence with nesting, loops of every kind, delays, intervals and callbacks, built the
// same way in any manager.
struct Rig {
  TweenManager manager;
  float a = 0.0f;
  float b = 0.0f;
  float c = 0.0f;
  int callbacks = 0;
  int completes = 0;

  Tween To(float& v, float end, float duration) {
    return manager.To<float>([&v] { return v; }, [&v](float x) { v = x; }, end, duration);
  }
  Sequence Build() {
    // One inner pass takes 0.3 + 3 x 0.2 = 0.9 s, so the yoyo takes 1.8 s. That is longer than the
    // 1.5 s of the tween it is joined to.
    const Sequence inner = manager.CreateSequence()
                               .Append(To(b, 5.0f, 0.3f).SetEase(Ease::OutBack))
                               .AppendCallback([this] { ++callbacks; })
                               .Append(To(b, -2.0f, 0.2f).SetLoops(3, LoopType::Incremental))
                               .SetLoops(2, LoopType::Yoyo);
    return manager.CreateSequence()
        .Append(To(a, 10.0f, 0.5f).SetLoops(3, LoopType::Yoyo).SetEase(Ease::InOutSine))
        .Join(inner)
        .AppendInterval(0.25f)
        .Insert(0.1f, To(c, 1.0f, 0.4f).SetDelay(0.2f).SetRelative())
        .InsertCallback(0.7f, [this] { ++callbacks; })
        .Append(To(c, 3.0f, 0.1f).SetLoops(2))
        .SetLoops(2, LoopType::Restart)
        .OnComplete([this] { ++completes; });
  }
};

}  // namespace

TEST(TweenSequenceEnds, SmallStepsBigStepsAndCompleteAllEndTheSame) {
  Rig fine;
  Rig coarse;
  Rig jump;
  const Sequence s1 = fine.Build();
  const Sequence s2 = coarse.Build();
  const Sequence s3 = jump.Build();
  const float length = s1.Duration();
  ASSERT_GT(length, 1.0f);
  // The limits allow 8 s here and 7.4 s in the coarse loop. The two outer passes need at most 4.5
  // s, so the limits just guard against a sequence that does not end.
  for (int i = 0; i < 2000 && s1.IsActive(); ++i) fine.manager.Update(0.004f, 0.004f);
  for (int i = 0; i < 20 && s2.IsActive(); ++i) coarse.manager.Update(0.37f, 0.37f);
  // A tiny update first, so that the jump starts from a sequence already under way with many steps
  // still untouched.
  jump.manager.Update(0.01f, 0.01f);
  s3.Complete();
  for (const Rig* rig : {&fine, &coarse, &jump}) {
    EXPECT_NEAR(rig->a, fine.a, 1e-4f);
    EXPECT_NEAR(rig->b, fine.b, 1e-4f);
    EXPECT_NEAR(rig->c, fine.c, 1e-4f);
    // Per outer loop: its own callback once, the inner one on the way there and back.
    EXPECT_EQ(rig->callbacks, 6);
    EXPECT_EQ(rig->completes, 1);
  }
  EXPECT_FALSE(s1.IsActive());
  EXPECT_FALSE(s2.IsActive());
  EXPECT_FALSE(s3.IsActive());
}

// A sequence killed before it ever updated hands its children's slots back once: two
// tweens made afterwards each get a slot of their own and both play.
TEST_F(TweenSequence, KilledBeforeItsFirstUpdateFreesEachSlotOnce) {
  Sequence seq = tweens.CreateSequence().Append(To(x, 10.0f, 1.0f)).Append(To(y, 10.0f, 1.0f));
  seq.Kill();
  Step(0.1f);
  float a = 0.0f;
  float b = 0.0f;
  To(a, 10.0f, 1.0f);
  To(b, 10.0f, 1.0f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(a, 5.0f);
  EXPECT_FLOAT_EQ(b, 5.0f);
  // A third tween is added while the first two are half way. If it were given a slot still in use,
  // one of them would stop short of 10.
  To(z, 10.0f, 1.0f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(a, 10.0f);
  EXPECT_FLOAT_EQ(b, 10.0f);
  EXPECT_FLOAT_EQ(z, 5.0f);
}
