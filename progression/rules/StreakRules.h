#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

namespace progression {

// The race's win-streak multiplier: 1 to 5 in steps of 0.5 while a race
// runs, 1 outside one.
struct StreakRules {
  static constexpr float Min = 1;
  static constexpr float Max = 5;
  static constexpr float Step = 0.5f;
  static constexpr int Icons = 5;

  // The value a request for `wanted` leaves, or none when it stays `current`.
  static std::optional<float> Next(float current, float wanted, bool raceRunning) {
    const float value = std::clamp(raceRunning ? wanted : Min, Min, Max);
    if (std::fabs(value - current) <= 1e-5f * std::max(1.0f, std::fabs(value))) return std::nullopt;
    return value;
  }
  // Where the slider stands for a multiplier: 0 at 1, 1 at 5.
  static float SliderValue(float streak) { return std::clamp((streak - 1) * 0.25f, 0.0f, 1.0f); }
  // Icon i (multiplier 1 + i) is lit from slider value i x 0.25.
  static bool IconActive(int icon, float slider) { return slider >= static_cast<float>(icon) * 0.25f; }
};

}  // namespace progression
