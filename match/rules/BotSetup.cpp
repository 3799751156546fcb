/*
 * Turns a player level into the bot's set-up for one match. Initialize first separates the new
 * logic, which goes by level band alone, from the scene's three modes. Each mode fills a fresh
 * BotSetup, and a settings row, where one applies, replaces the index picked by level. Nothing is
 * kept between calls, so equal arguments give equal set-ups.
 */
#include "match/rules/BotSetup.h"

namespace match::rules {

namespace {

// Levels 1 to 9 of the Default and Medium modes.
int LowLevelIndex(int level) { return level < 3 ? 0 : level <= 5 ? 1 : 2; }

// Hard mode reads no settings list, so the piece threshold stays 0. From level 30 each fifth level
// is harder: 30 and 35 give 4, 31 to 34 give 3.
int HardIndex(int level) {
  if (level < 3) return 0;
  if (level <= 5) return 1;
  if (level <= 14) return 2;
  if (level <= 29) return 3;
  return level % 5 == 0 ? 4 : 3;
}

// Every third level from 15 is a hard one.
int HighLevelIndex(int level) { return level % 3 == 0 ? 4 : 3; }

// Overwrites the index the caller has set. A key without a row yields zeros, so the bot then gets
// index 0 and threshold 0.
void TakeRow(BotSetup& setup, const std::vector<DifficultySettings>& rows, int key) {
  const DifficultySettings row = FindSettingsRow(rows, key);
  setup.difficultyLevel = row.DifficultyLevel;
  setup.chessToChangeDifficulty = row.ChessToChangeDifficulty;
}

void Medium(BotSetup& setup, int level, const BotSettings& settings) {
  if (level <= 9) {
    setup.difficultyLevel = LowLevelIndex(level);
  } else if (level <= 14) {
    setup.difficultyLevel = 3;
    // Levels 10 and 11 take no row and keep index 3.
    if (level >= 12) {
      setup.useDifficultySettings = true;
      TakeRow(setup, settings.DifficultySettings, level);
    }
  } else {
    setup.difficultyLevel = HighLevelIndex(level);
    setup.useHighLevelSettings = true;
    TakeRow(setup, settings.HighLevelSettings, level % 3);
  }
}

void Default(BotSetup& setup, int level, const BotSettings& settings) {
  if (level <= 9) {
    setup.difficultyLevel = LowLevelIndex(level);
    return;
  }
  // This index stands only for levels 10 and 11; from 12 a row below replaces it.
  setup.difficultyLevel = level < 15 ? 3 : HighLevelIndex(level);
  if (level >= 12 && level <= 21) {
    setup.useDifficultySettings = true;
    TakeRow(setup, settings.DifficultySettings, level);
  } else if (level >= 22 && level <= 34) {
    setup.useDefaultDifficultySettings = true;
    TakeRow(setup, settings.DefaultDifficultySettings, level % 3);
  } else if (level >= 35) {
    setup.useHighLevelSettings = true;
    TakeRow(setup, settings.HighLevelSettings, level % 3);
  }
}

}  // namespace

int BotSetup::GetNewBotDifficultyLevel(int level) {
  if (level < 3) return 0;
  if (level <= 5) return 1;
  if (level <= 9) return 2;
  if (level <= 15) return 3;
  if (level <= 24) return 4;
  return 5;
}

BotSetup BotSetup::InitializeNewBotDifficulty(int level) {
  BotSetup setup;
  setup.playerLevel = level;
  setup.difficultyLevel = GetNewBotDifficultyLevel(level);
  setup.tutorialMove = level == 1;
  return setup;
}

BotSetup BotSetup::Initialize(int level, DifficultyLevel sceneMode, bool isNewBotLogic,
                              const BotSettings& settings) {
  // Returns before the mode is stored, so under the new logic mode stays Default and no list flag
  // is set.
  if (isNewBotLogic) return InitializeNewBotDifficulty(level);
  BotSetup setup;
  setup.playerLevel = level;
  setup.mode = sceneMode;
  switch (sceneMode) {
    case DifficultyLevel::Hard:
      setup.difficultyLevel = HardIndex(level);
      break;
    case DifficultyLevel::Medium:
      Medium(setup, level, settings);
      break;
    case DifficultyLevel::Default:
    default:
      Default(setup, level, settings);
      break;
  }
  setup.tutorialMove = level == 1;
  return setup;
}

}  // namespace match::rules
