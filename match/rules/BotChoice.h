#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "board/rules/Board.h"
#include "match/rules/BotDifficultyRating.h"
#include "match/rules/BotSettings.h"
#include "match/rules/BotSetup.h"
#include "match/rules/Move.h"
#include "match/rules/RulesLog.h"
#include "match/rules/ScoreCalculator.h"

namespace match::rules {

// What the bot knows when it chooses a line.
struct BotTurn {
  std::int64_t playerScore = 0;  // the stacks as the match manager last reported them
  std::int64_t aiScore = 0;
  int pieces = 0;  // pieces the bot still holds over all its containers
  int level = 0;   // the current level
  bool isNewBotLogic = false;
  // The bot stands in for an online player: always the strongest choice.
  bool useBotLogic = false;
  int rating = BotDifficultyRating::kDefault;  // the saved rating, as stored
};

// The bot's line among `moves` (its candidates, GetBotPossibleMoves), which it
// sorts in place. Standing in for an online player forces the Hard mode and
// index 4 into `setup` for this and later moves; levels 15 and 21 of the
// Default and Medium modes force index 2.
//
// None when there is no line of length 3 left (logged "AI: Нет доступных
// ходов"): the turn then ends at once without a line and without placing
// pieces; the seat must complete its move rather than wait for a drawing.
std::optional<Move> ChooseBotMove(ScoreCalculator& calculator, BotSetup& setup, const BotSettings& settings,
                                  const board::Board& board, const BotTurn& turn, std::span<Move> moves,
                                  const RulesLog& log = {});

// The new bot logic's choice: the legacy choice at index 0 and 1; with a lead
// above 100 a weak move for a low rating; else the human-like choice.
std::optional<Move> GetNewBotMove(ScoreCalculator& calculator, const BotSetup& setup,
                                  const BotSettings& settings, const board::Board& board, const BotTurn& turn,
                                  std::span<Move> moves);

// 80 at index 1, else the rating's temperature.
float GetHumanTemperature(int difficultyLevel, int rating);

}  // namespace match::rules
