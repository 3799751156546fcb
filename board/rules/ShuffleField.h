#pragma once

#include <vector>

#include "board/rules/Board.h"
#include "board/rules/CenterData.h"
#include "board/rules/Random.h"

namespace board {

struct ShuffleDeal {
  int center;
  CenterData deal;
};

// Re-deals the open, visible centers among themselves, shuffled by `random`
// (the game seeds it unpredictably). Hidden and completed centers keep theirs.
// Returns the new deal of each re-dealt center in board order, for the re-skin.
std::vector<ShuffleDeal> ShuffleField(Board& board, Random& random);

}  // namespace board
