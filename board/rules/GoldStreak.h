#pragma once

namespace board {

// A gold streak counts 0 to 3; it sets how many extra-high centers a level gets.
inline constexpr int kMaxGoldStreak = 3;

constexpr int ClampGoldStreak(int streak) {
  return streak < 0 ? 0 : streak > kMaxGoldStreak ? kMaxGoldStreak : streak;
}

}  // namespace board
