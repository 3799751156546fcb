#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"

namespace match::rules {

// The bot's difficulty mode, a scene setting (same numbering as the scene root's).
enum class DifficultyLevel : int { Default = 0, Medium = 1, Hard = 2 };

// One row of a settings list. In the lists chosen by level modulo 3 the level
// field holds that remainder (0, 1 or 2).
struct DifficultySettings {
  int PlayerLevel = 0;
  int DifficultyLevel = 0;          // the difficulty index the row sets
  int ChessToChangeDifficulty = 0;  // below this many pieces left the bot falls back to the legacy choice

  friend bool operator==(const DifficultySettings&, const DifficultySettings&) = default;
};

// One difficulty index's legacy threshold: the bot takes the best line after
// which its lead stays below it.
struct Difficulty {
  int difficulty = 0;
  int scoreDifference = 0;

  friend bool operator==(const Difficulty&, const Difficulty&) = default;
};

// What the designers tune for the bot and the balancing simulator, read from
// assets/bot.json. Errors name the file and the field.
struct BotSettings {
  // Indexed by difficulty index; at least indexes 0 to 4 are reached.
  static constexpr int kMinDifficulties = 5;

  std::vector<Difficulty> difficulties;
  std::vector<rules::DifficultySettings> DifficultySettings;         // by level, 12 to 21
  std::vector<rules::DifficultySettings> DefaultDifficultySettings;  // by level mod 3, 22 to 34
  std::vector<rules::DifficultySettings> HighLevelSettings;          // by level mod 3, from 35

  static base::Result<BotSettings> Parse(std::string_view jsonText, std::string_view sourceName);
  static base::Result<BotSettings> Load(const std::string& path);

  // The legacy threshold of a difficulty index; 0 for an index without a row.
  int ScoreDifference(int difficultyIndex) const;
};

// The first row whose level field is `key`; an all-zero row when none is.
DifficultySettings FindSettingsRow(const std::vector<DifficultySettings>& rows, int key);

}  // namespace match::rules
