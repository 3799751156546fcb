#pragma once

#include "match/rules/BotSettings.h"

namespace match::rules {

// The difficulty the bot plays a match with, chosen when it sits down: the
// difficulty index (0 weakest to 5), which settings list supplied the row, the
// piece threshold below which it falls back to the legacy choice, and whether
// its first line is the tutorial's.
struct BotSetup {
  DifficultyLevel mode = DifficultyLevel::Default;
  int difficultyLevel = 0;
  bool useDifficultySettings = false;
  bool useDefaultDifficultySettings = false;
  bool useHighLevelSettings = false;
  int chessToChangeDifficulty = 0;
  int playerLevel = 0;
  bool tutorialMove = false;

  // The set-up of a bot that takes a player's seat over: the hard mode's best line.
  void UseStrongest() {
    mode = DifficultyLevel::Hard;
    difficultyLevel = 4;
  }

  bool UsesSettingsRow() const {
    return useDifficultySettings || useDefaultDifficultySettings || useHighLevelSettings;
  }

  // The set-up for level L: under the new bot logic by level band alone,
  // otherwise by the scene's difficulty mode and the settings lists.
  static BotSetup Initialize(int level, DifficultyLevel sceneMode, bool isNewBotLogic,
                             const BotSettings& settings);
  static BotSetup InitializeNewBotDifficulty(int level);
  // The new logic's index by level: 0 below 3, 1 for 3-5, 2 for 6-9, 3 for
  // 10-15, 4 for 16-24, 5 from 25.
  static int GetNewBotDifficultyLevel(int level);
};

}  // namespace match::rules
