#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "board/rules/Board.h"
#include "board/rules/CenterList.h"
#include "board/rules/LevelRecipes.h"

namespace board {

// What the level is built for.
struct LevelParams {
  // 0-based level number P: the player's level minus one in a bot match, the
  // online match service's shared number on a board built in online mode.
  std::int32_t playerLevel = 0;
  // Gold streak G; clamped to 0..3, the most the extra-high rule is made for.
  int goldStreak = 0;
  // Built by the online match manager: always the last recipe.
  bool online = false;
};

// Parts of the recipe that the balancing simulator leaves out.
struct RecipeRules {
  bool extraPieceOnOddLevelsOnly = true;
  bool goldStreakRule = true;
  bool hiddenCenters = true;
};

using RecipeLog = std::function<void(std::string_view)>;

// Deals every center of the board an operation, strength and value for the
// level, and hides the centers the level asks to hide. The same parameters and
// recipes always deal the same board. Returns the centers in the recipe's
// shuffled order. `log` receives the game's diagnostic lines.
CenterList SetOperations(Board& board, const LevelRecipes& levels, const LevelParams& params,
                         const RecipeRules& rules = {}, const RecipeLog& log = {});

}  // namespace board
