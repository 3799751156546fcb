#pragma once

#include <cstdint>

#include "board/rules/Board.h"
#include "match/rules/Move.h"
#include "match/rules/RulesLog.h"

namespace match::rules {

// The board's move listing: every line still available, in the board's order,
// with the opponent's stack minus the mover's after the centers the line would
// complete are applied for the mover (the listing's effect rules). Logs "No
// available moves found!" and lists nothing when no line is left.
void GetAllPossibleMoves(const board::Board& board, std::int64_t opponentStack, std::int64_t moverStack,
                         MoveList& moves, const RulesLog& log = {});

// The bot's own candidates: the available lines of hex length exactly 3, with
// the human's stack minus the bot's after the completed centers are applied in
// order of operation code, highest first.
void GetBotPossibleMoves(const board::Board& board, std::int64_t playerScore, std::int64_t aiScore,
                         MoveList& moves);

}  // namespace match::rules
