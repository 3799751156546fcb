#include <gtest/gtest.h>

#include "shell/ProgressBarValue.h"
#include "shell/UiAnimationTimings.h"

namespace shell {
namespace {

using namespace UiAnimationTimings;

TEST(UiAnimationTimings, EntryAndCompletionTimes) {
  EXPECT_FLOAT_EQ(EntryDelay + EntryDuration, 0.5f);
  EXPECT_FLOAT_EQ(EntryHideDuration, 0.3f);
  EXPECT_FLOAT_EQ(CompletionDelay(0.25f, UIAnimationDefaultDuration), 1.25f);
  EXPECT_FLOAT_EQ(BadgeTopY + BadgeDrop, 50);
}

TEST(ShineSweep, SweepsFromFromToToThenParks) {
  ShineSweep s{.fromX = -300, .toX = 300};
  EXPECT_FLOAT_EQ(s.Begin(), 300);         // parked
  EXPECT_NEAR(s.Advance(0.1f), 0, 1e-3f);  // half-way through the 0.2 s sweep
  EXPECT_NEAR(s.Advance(0.099f), 297, 1e-1f);
  EXPECT_FLOAT_EQ(s.Advance(0.002f), 300);  // restarted countdown: parked for the interval
}

TEST(ShineSweep, PeriodIsIntervalPlusRunTime) {
  ShineSweep s{.fromX = -300, .toX = 300};
  s.Begin();
  const float dt = 0.01f;
  int firstSweepFrame = -1;
  int secondSweepFrame = -1;
  for (int frame = 1; frame < 400; ++frame) {
    const bool sweeping = s.Advance(dt) != 300;
    if (sweeping && firstSweepFrame < 0) firstSweepFrame = frame;
    if (sweeping && firstSweepFrame > 0 && frame > firstSweepFrame + 30 && secondSweepFrame < 0)
      secondSweepFrame = frame;
  }
  EXPECT_EQ(firstSweepFrame, 1);
  EXPECT_NEAR(static_cast<float>(secondSweepFrame - firstSweepFrame) * dt, 2.2f, 0.02f);
}

TEST(TouchPulse, BetweenOneAndOnePointTwoOnceASecond) {
  EXPECT_FLOAT_EQ(TouchPulseScale(0), 1);
  EXPECT_NEAR(TouchPulseScale(0.5f), 1.2f, 1e-6f);
  EXPECT_NEAR(TouchPulseScale(1.0f), 1.0f, 1e-6f);
  EXPECT_NEAR(TouchPulseScale(1.5f), 1.2f, 1e-6f);
}

TEST(ClockHands, HalfPastThreeAndABit) {
  const ClockHands h = HandAngles(15, 30, 45);
  EXPECT_FLOAT_EQ(h.hours, 460);
  EXPECT_FLOAT_EQ(h.minutes, 180);
  EXPECT_FLOAT_EQ(h.seconds, 270);
}

TEST(ProgressBarValue, TextFillAndFull) {
  const struct {
    int current, needed;
    const char* text;
    float fill;
    bool full;
  } cases[] = {{3, 10, "3/10", 0.3f, false}, {12, 10, "12/10", 1.2f, true}, {10, 10, "10/10", 1, true},
               {0, 0, "0/0", 1, true},       {5, -2, "5/-2", 1, true},      {1, 3, "1/3", 1.0f / 3, false},
               {-1, 0, "-1/0", 1, true},     {-5, -2, "-5/-2", 1, true}};
  for (const auto& c : cases) {
    const ProgressBarValue v = ProgressBarValue::For(c.current, c.needed);
    EXPECT_EQ(v.text, c.text);
    EXPECT_FLOAT_EQ(v.fill, c.fill) << c.text;
    EXPECT_EQ(v.full, c.full) << c.text;
  }
  const ProgressBarValue maxed = ProgressBarValue::Maxed("MAX");
  EXPECT_EQ(maxed.text, "MAX");
  EXPECT_FLOAT_EQ(maxed.fill, 1);
  EXPECT_TRUE(maxed.full);
}

}  // namespace
}  // namespace shell
