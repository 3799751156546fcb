#pragma once

#include <vector>

namespace progression {

// The gold streak: bot-match wins in a row from level 10, at most 3, lost on
// any loss. It is the number of gold centers on the next board.
struct GoldStreakRules {
  static constexpr int MinStreak = 0;
  static constexpr int MaxStreak = 3;
  // Level (after the win) from which wins count, and from which boards have gold centers.
  static constexpr int StartLevel = 10;

  static constexpr int Clamp(int streak) {
    return streak < MinStreak ? MinStreak : streak > MaxStreak ? MaxStreak : streak;
  }
  // The win flow raises the level first, so winning level 9 already counts.
  static constexpr int AfterWin(int streak, int levelAfterWin) {
    const int held = Clamp(streak);
    return levelAfterWin < StartLevel ? held : (held <= MaxStreak - 1 ? held + 1 : held);
  }
  static constexpr int AfterLose() { return MinStreak; }
  // Gold centers of a board of this 0-based level index.
  static constexpr int GoldCellCount(int levelIndex, int streak) {
    return levelIndex < StartLevel ? 0 : Clamp(streak);
  }

  // What the widget shows when it is switched on.
  enum class WidgetLook { Nothing, Tutorial, Icons };
  // Nothing below level 10; the explanation once, at level 10 with a streak;
  // otherwise the streak's icons.
  static WidgetLook Look(int level, int streak, bool tutorialShown);

  // One of the three icons the widget raises: the last `streak` of them, each
  // a little bigger and later than the one before.
  struct Icon {
    int index;
    float scale;
    float delay;
  };
  static std::vector<Icon> Icons(int streak);
};

}  // namespace progression
