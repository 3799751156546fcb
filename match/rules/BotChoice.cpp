/*
 * Routes a bot turn to one of the ScoreCalculator's choosers: legacy, best, weak or human-like.
 * ChooseBotMove tests its cases in order and the first that fits decides: no moves, the new logic,
 * the Hard mode, then the level. The BotSetup passed in is changed along the way, and those
 * changes outlast the call.
 */
#include "match/rules/BotChoice.h"

#include "match/rules/MoneyMath.h"

namespace match::rules {

namespace {

// Holds references, so it must not outlive the call that builds it, and it sees later changes to
// `setup`.
struct Choosers {
  ScoreCalculator& calculator;
  const BotSetup& setup;
  const BotSettings& settings;
  const board::Board& board;
  const BotTurn& turn;
  std::span<Move> moves;

  std::optional<Move> Legacy() const {
    return calculator.ChooseLegacyMove(moves, settings.ScoreDifference(setup.difficultyLevel));
  }
  std::optional<Move> Best() const {
    return calculator.ChooseBestMove(moves, board, turn.playerScore, turn.aiScore, setup.difficultyLevel);
  }
  // Legacy while the bot holds fewer pieces than the threshold, then the best move.
  std::optional<Move> ByPieces(int threshold) const { return turn.pieces < threshold ? Legacy() : Best(); }
};

// The Default and Medium modes past level 10.
std::optional<Move> ByLevel(const Choosers& c) {
  if (c.setup.UsesSettingsRow()) return c.ByPieces(c.setup.chessToChangeDifficulty);
  // Level 14 leaves 2 and switches to the best move from 5 pieces up, level 13 leaves 1 and
  // switches from 10, and level 12 leaves 0 and plays the best move throughout.
  switch (c.turn.level % 3) {
    case 2:
      return c.ByPieces(5);
    case 1:
      return c.ByPieces(10);
    default:
      return c.Best();
  }
}

}  // namespace

float GetHumanTemperature(int difficultyLevel, int rating) {
  return difficultyLevel == 1 ? 80.0f : BotDifficultyRating::GetTemperature(rating);
}

std::optional<Move> GetNewBotMove(ScoreCalculator& calculator, const BotSetup& setup,
                                  const BotSettings& settings, const board::Board& board, const BotTurn& turn,
                                  std::span<Move> moves) {
  if (setup.difficultyLevel <= 1)
    return calculator.ChooseLegacyMove(moves, settings.ScoreDifference(setup.difficultyLevel));
  const std::int64_t lead = SaturatingSub(turn.aiScore, turn.playerScore);
  // A lead of exactly 100 does not count. Ratings 0 and 1 stop here, so the next line serves 2 and
  // 3.
  if (lead > 100 && turn.rating <= 1) return calculator.ChooseWeakMove(moves, 0.8f);
  if (lead > 100 && turn.rating <= 3) return calculator.ChooseWeakMove(moves, 0.5f);
  return calculator.ChooseHumanLikeMove(moves, board, turn.playerScore, turn.aiScore,
                                        GetHumanTemperature(setup.difficultyLevel, turn.rating));
}

std::optional<Move> ChooseBotMove(ScoreCalculator& calculator, BotSetup& setup, const BotSettings& settings,
                                  const board::Board& board, const BotTurn& turn, std::span<Move> moves,
                                  const RulesLog& log) {
  if (moves.empty()) {
    if (log) log("AI: Нет доступных ходов");
    return std::nullopt;
  }
  // Has to come before the mode is tested below, because it changes the setup those tests read.
  if (turn.useBotLogic) setup.UseStrongest();
  const Choosers choose{calculator, setup, settings, board, turn, moves};
  if (!turn.useBotLogic && turn.isNewBotLogic)
    return GetNewBotMove(calculator, setup, settings, board, turn, moves);
  if (setup.mode == DifficultyLevel::Hard) {
    if (!turn.useBotLogic && turn.level < 9) return choose.Legacy();
    if (turn.useBotLogic && log) log("best move");
    return choose.Best();
  }
  if (turn.level == 15 || turn.level == 21) {
    // `choose` refers to this same setup, so Legacy and Best pick up index 2 although `choose` was
    // built earlier.
    setup.difficultyLevel = 2;
    return ByLevel(choose);
  }
  // Level 11 is the first to get past this line.
  if (turn.level <= 10) return choose.Legacy();
  return ByLevel(choose);
}

}  // namespace match::rules
