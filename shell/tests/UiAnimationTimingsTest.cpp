/*
 * Pins down the timings of the UI animations, first through live components left at their defaults
 * and then through the plain calculations for the shine sweep, the touch pulse, the clock hands
 * and the progress bar. The component test needs a world to advance time, while the calculations
 * take a time step or plain numbers and return their result directly. ShineSweep keeps state
 * between calls: Begin comes first, then Advance once per frame.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "shell/ui/EntryScaleOutback.h"
#include "shell/ui/NotificationAnimation.h"
#include "shell/ui/ProgressBarValue.h"
#include "shell/ui/UIAnimation.h"
#include "shell/ui/UiAnimationTimings.h"

namespace shell {
namespace {

using namespace UiAnimationTimings;

// The components as they come, with none of their fields set: the pop-in takes
// 0.4 s after 0.1 s, the pop-out 0.3 s, a UIAnimation completes 1 s after its
// delay, and the badge drops from 100 to 50.
TEST(UiAnimationTimings, TheComponentsDefaultsGiveTheseTimings) {
  engine::World world;
  engine::World::Scope scope(world);
  // At 100 frames a second a frame lasts 0.01 s, fine enough for checks placed 0.02 s either side
  // of a deadline.
  const auto run = [&world](float seconds) { world.RunFor(seconds, 100); };

  engine::GameObject& popup = world.CreateUIObject("Popup");
  popup.SetActive(false);
  auto& entry = popup.AddComponent<EntryScaleOutback>();
  entry.PlayOnEnable = true;
  popup.SetActive(true);
  run(0.095f);
  EXPECT_FLOAT_EQ(popup.transform().localScale().x, 0) << "still within the 0.1 s delay";
  run(0.1f);
  EXPECT_GT(popup.transform().localScale().x, 0);
  EXPECT_LT(popup.transform().localScale().x, 1) << "0.4 s to full size";
  // The total is 0.515 s, just past 0.1 + 0.4 s.
  run(0.32f);
  EXPECT_FLOAT_EQ(popup.transform().localScale().x, 1);
  bool hidden = false;
  entry.Hide([&] { hidden = true; });
  run(0.28f);
  EXPECT_FALSE(hidden);
  run(0.04f);
  EXPECT_TRUE(hidden) << "0.3 s to nothing";

  engine::GameObject& banner = world.CreateUIObject("Banner");
  banner.SetActive(false);
  auto& animation = banner.AddComponent<UIAnimation>();
  animation.Delay = 0.25f;
  int completes = 0;
  animation.OnComplete.Subscribe([&] { ++completes; });
  banner.SetActive(true);
  // Completion is due at 0.25 + 1 = 1.25 s, between the checks at 1.23 s and 1.27 s.
  run(1.23f);
  EXPECT_EQ(completes, 0);
  run(0.04f);
  EXPECT_EQ(completes, 1) << "the delay and a duration of 1 s";

  engine::GameObject& badge = world.CreateUIObject("Badge");
  badge.SetActive(false);
  badge.AddComponent<NotificationAnimation>();
  badge.SetActive(true);
  auto& rect = static_cast<engine::RectTransform&>(badge.transform());
  EXPECT_FLOAT_EQ(rect.anchoredPosition().y, 100);
  run(0.3f);
  EXPECT_NEAR(rect.anchoredPosition().y, 50, 0.5f);
}

TEST(ShineSweep, SweepsFromFromToToThenParks) {
  ShineSweep s{.fromX = -300, .toX = 300};
  EXPECT_FLOAT_EQ(s.Begin(), 300);         // parked
  EXPECT_NEAR(s.Advance(0.1f), 0, 1e-3f);  // half-way through the 0.2 s sweep
  // After 0.199 s the sweep has covered 0.199 / 0.2 of its 600 units: -300 + 597 = 297.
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
    // The parked position doubles as the sign that no sweep is running, which works because a
    // sweep stays below 300 until it ends.
    const bool sweeping = s.Advance(dt) != 300;
    if (sweeping && firstSweepFrame < 0) firstSweepFrame = frame;
    // A sweep lasts 20 frames of 0.01 s, so waiting more than 30 frames keeps the first sweep from
    // being counted as the second.
    if (sweeping && firstSweepFrame > 0 && frame > firstSweepFrame + 30 && secondSweepFrame < 0)
      secondSweepFrame = frame;
  }
  EXPECT_EQ(firstSweepFrame, 1);
  // The gap is 2 s parked plus 0.2 s of sweeping, about 220 frames, well within the 400 of the
  // loop.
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
  // The hour angle is not reduced to one turn: 460 is 100 degrees after a full circle.
  EXPECT_FLOAT_EQ(h.hours, 460);
  EXPECT_FLOAT_EQ(h.minutes, 180);
  EXPECT_FLOAT_EQ(h.seconds, 270);
}

TEST(ProgressBarValue, TextFillAndFull) {
  // The fill is not capped, so 12 of 10 gives 1.2. A need of zero or less counts as full with a
  // fill of 1, which avoids the division, and the text still shows the numbers as passed.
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
