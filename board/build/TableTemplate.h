#pragma once

namespace board {

class MainService;

// The table a board is built on, made when the board is initialised without
// one: the table top and its surroundings in both visual styles, the three
// parents of nodes, centers and ropes, the plane under a dragged rope, the
// marker template, the hint line, the drag rope and the tutorial overlay. It
// is a root object of its own that the board destroys after giving its nodes,
// centers and ropes back to their pools.
class TableTemplate {
 public:
  static void Build(MainService& board);
};

}  // namespace board
