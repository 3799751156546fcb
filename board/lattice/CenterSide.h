#pragma once

#include <utility>

namespace board {

class Node;

// One side of a center: the two corners it joins, in the order given at
// creation, and whether a drawn unit segment covers it (as the board state says).
struct CenterSide {
  std::pair<Node*, Node*> Side;
  bool IsReady = false;
};

}  // namespace board
