#pragma once

#include <vector>

#include "board/pieces/Chess.h"

namespace board {

// A knight, rook, bishop, queen or king: a piece of several mesh parts.
class BonusChess : public Chess {
 public:
  std::vector<engine::Ref<engine::MeshRenderer>> meshRenderers;

  // Colours every part; it neither records the position nor activates the piece.
  void SetOwner(int playerID) override;

  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace board
