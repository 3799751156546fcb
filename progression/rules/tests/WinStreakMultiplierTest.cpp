/*
 * Simulates the multiplier that grows with race wins, and its link to the player's race step.
 * StreakRules::Next receives the current and the wanted value and returns a new one only if
 * something changes. The slider tests map the 1 to 5 range onto 0 to 1.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "progression/rules/RaceRules.h"
#include "progression/rules/StreakRules.h"

namespace progression {
namespace {

TEST(WinStreak, WinsInARaceRaiseItByHalvesUpToFiveAndTheRaceStepUsesTheValueBefore) {
  float streak = 1;
  std::vector<float> values;
  std::vector<int> steps;
  for (int win = 0; win < 10; ++win) {
    // The gain must be taken before the update: the first win steps 7 with multiplier 1, and only
    // then does it become 1.5.
    steps.push_back(RaceRules::PlayerGain(true, streak));
    // An empty result means keep the value, which is how the last two wins stay at 5.
    if (auto next = StreakRules::Next(streak, streak + StreakRules::Step, true)) streak = *next;
    values.push_back(streak);
  }
  EXPECT_EQ(values, (std::vector<float>{1.5f, 2, 2.5f, 3, 3.5f, 4, 4.5f, 5, 5, 5}));
  EXPECT_EQ(steps, (std::vector<int>{7, 7, 8, 8, 9, 9, 10, 10, 11, 11}));
}

TEST(WinStreak, OutsideARaceEveryChangeIsOneAndNoChangeFromOne) {
  EXPECT_EQ(StreakRules::Next(1, 1.5f, false), std::nullopt);
  EXPECT_EQ(StreakRules::Next(3, 3.5f, false), std::optional<float>(1));
  EXPECT_EQ(StreakRules::Next(3, 1, true), std::optional<float>(1));
  EXPECT_EQ(StreakRules::Next(1, 0, true), std::nullopt);
  // The wanted 9 is held to 5, which equals the current value, so no change is reported.
  EXPECT_EQ(StreakRules::Next(5, 9, true), std::nullopt);
}

TEST(WinStreak, TheSliderLightsOneIconPerWholeMultiplier) {
  // (3 - 1) / (5 - 1) = 0.5, which lights icons 0 to 2.
  EXPECT_FLOAT_EQ(StreakRules::SliderValue(3), 0.5f);
  const bool lit[] = {true, true, true, false, false};
  for (int i = 0; i < StreakRules::Icons; ++i) EXPECT_EQ(StreakRules::IconActive(i, 0.5f), lit[i]) << i;
  EXPECT_FLOAT_EQ(StreakRules::SliderValue(1), 0);
  EXPECT_FLOAT_EQ(StreakRules::SliderValue(5), 1);
  EXPECT_FLOAT_EQ(StreakRules::SliderValue(7), 1);
}

}  // namespace
}  // namespace progression
