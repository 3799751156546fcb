#pragma once

namespace progression {

// The booster streak: wins from its start level on, without a cap. Its first
// bonus (a free extra move) and its second (a free block) come at two
// thresholds; a loss above the start level empties a streak that reached the
// first one.
struct BoosterStreakRules {
  int startLevel = 20;
  int firstBonusThreshold = 5;
  int secondBonusThreshold = 10;

  // Stars of the widget's bar; the bar is full at this streak.
  static constexpr int BarSteps = 10;

  int AfterWin(int streak, int levelBeforeWin) const {
    return levelBeforeWin >= startLevel ? streak + 1 : streak;
  }
  int AfterLose(int streak, int level) const {
    return level > startLevel && streak >= firstBonusThreshold ? 0 : streak;
  }
  // At start-up a streak already past a threshold has had that bonus's panel.
  bool FirstTakenAtStart(int streak) const { return streak > firstBonusThreshold; }
  bool SecondTakenAtStart(int streak) const { return streak > secondBonusThreshold; }

  // What the widget shows for a streak at a level.
  struct Look {
    bool locked = true;        // at or below the start level: only the locked look
    bool animateFill = false;  // 0 < streak <= BarSteps: the bar pulses and fills
    float fill = 0.0f;         // the bar's target when animated
    bool filledImage = false;  // the full bar's picture, past BarSteps - 1
    float firstIconAlpha = 0;  // lit (1) past the threshold, else 0.05
    float secondIconAlpha = 0;
    int litStars = 0;  // star i is lit while i < litStars
  };
  Look LookFor(int level, int streak) const;

  enum class Bonus { None, First, Second };
  // The panel to show on reaching a threshold exactly, once a run.
  Bonus BonusToGrant(int streak, bool firstTaken, bool secondTaken) const;

  static constexpr float LitIconAlpha = 1.0f;
  static constexpr float UnlitIconAlpha = 0.05f;
  static constexpr float LitStarAlpha = 1.0f;
  static constexpr float UnlitStarAlpha = 0.2f;
  // The icons after a loss emptied the streak.
  static constexpr float DimmedIconAlpha = 0.25f;
};

}  // namespace progression
