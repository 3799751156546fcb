#pragma once

namespace match::rules {

// The levels at which, or from which, a part of the game opens: one table, so
// that the components name a gate instead of repeating its number. L is the
// number of the player's next offline match (LevelRecord).
struct LevelGates {
  // The first-move game throws once at this level, one to three times after.
  static constexpr int SingleFirstMoveThrow = 1;
  // A won match offers the post-match bonus chips from this level.
  static constexpr int PostMatchBonusChips = 2;
  // At this level the booster bar unlocks the hint when a line would gain something.
  static constexpr int HintTutorial = 6;
  // Under the new bot logic the bot's rating moves after matches from this level.
  static constexpr int BotRating = 6;
  // Leaving the money room hides the booster-streak widget from this level.
  static constexpr int BoosterStreakWidget = 8;
  // From this level the bot's pieces vary around the player's loadout.
  static constexpr int BotLoadoutVaries = 10;
  // The board tutorial of this level runs only with a gold streak.
  static constexpr int GoldStreakTutorial = 10;
};

}  // namespace match::rules
