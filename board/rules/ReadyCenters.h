#pragma once

#include <cstdint>

#include "board/rules/Board.h"
#include "board/rules/CenterList.h"

namespace board {

// The order in which the mover fills the centers the last line completed.
struct ReadyCenters {
  CenterList centers;
  // With enough pieces every completed center is handed out and the board's
  // list of completed centers is emptied; with too few (the value ladder) the
  // list is left as it is.
  bool clearsCompleted = true;
};

// `completed`: the centers the last line completed, in board order; `chips`:
// the mover's pieces left; `opponentStack`: the money of the mover's first
// opponent, which prices the steals.
// The order in which a move's completed centers are claimed: Add, Steal, Multiply,
// Divide, extra move, then extra piece.
int ClaimPriority(OperationType type);

ReadyCenters GetReadyCenters(const Board& board, const CenterList& completed, int chips,
                             std::int64_t opponentStack);

}  // namespace board
