/*
 * Lists open lines as moves, each scored by the stacks that would follow if the mover drew it.
 * Every line starts from the same given stacks, so the scores can be compared. The general listing
 * applies the look-ahead rules in the centers' given order, while the bot's own listing sorts the
 * centers first and uses the plain claim rules.
 */
#include "match/rules/PossibleMoves.h"

#include "match/rules/MoneyMath.h"
#include "match/rules/ScoreCalculator.h"

namespace match::rules {

void GetAllPossibleMoves(const board::Board& board, std::int64_t opponentStack, std::int64_t moverStack,
                         MoveList& moves, const RulesLog& log) {
  moves.Clear();
  const board::LineSet lines = board.AvailableLines();
  if (lines.Empty()) {
    if (log) log("No available moves found!");
    return;
  }
  const board::Lattice& lattice = board.GetLattice();
  for (int line : lines) {
    const auto after =
        ScoreCalculator::ApplyMoveEffects(board, opponentStack, moverStack, board.CompletableBy(line));
    const board::Lattice::Line& l = lattice.LineAt(line);
    moves.PushBack(Move(l.first, l.second, SaturatingSub(after.victim, after.mover)));
  }
}

void GetBotPossibleMoves(const board::Board& board, std::int64_t playerScore, std::int64_t aiScore,
                         MoveList& moves) {
  moves.Clear();
  const board::Lattice& lattice = board.GetLattice();
  for (int line : board.AvailableLines()) {
    const board::Lattice::Line& l = lattice.LineAt(line);
    if (board::GetHexDistance(lattice.NodeCoord(l.first), lattice.NodeCoord(l.second)) != 3) continue;
    board::CenterList centers = board.CompletableBy(line);
    // Fresh copies for each line, because ApplyCentersEffect changes both stacks and reorders
    // `centers` in place.
    std::int64_t human = playerScore, bot = aiScore;
    ScoreCalculator::ApplyCentersEffect(board, centers, human, bot);
    moves.PushBack(Move(l.first, l.second, SaturatingSub(human, bot)));
  }
}

}  // namespace match::rules
