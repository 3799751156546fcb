#pragma once

#include <string>
#include <vector>

#include "board/rules/HexCoord.h"

namespace board {

// One step of the board tutorial: a panel text and, on the steps where the
// player draws, the line to draw (start and end node).
struct TutorialPart {
  std::string Text;
  HexCoord StartNode;
  HexCoord EndNode;
};

// The tutorial of one level (1-based, as the player counts). The last step is
// a closing panel during which the player's lines are free. A first step whose
// start node is (0, 0, 0) makes the level's tutorial panels only.
struct TutorialLevel {
  int Level = 0;
  std::vector<TutorialPart> Parts;
  bool NeedToMoveDown = false;
};

}  // namespace board
