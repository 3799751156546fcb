#pragma once

#include <cstdint>

#include "board/pieces/Chess.h"
#include "board/rules/OperationType.h"
#include "engine/render/TextMesh.h"

namespace board {

// The chip of the post-match bonus game: an Add or Multiply amount on a label.
class PregameChess : public Chess {
 public:
  engine::Ref<engine::TextMesh> multText;
  board::OperationType OperationType = board::OperationType::Add;
  std::int32_t MultValue = 0;

  // The label reads "x3" for Multiply and "+25%" for Add; other operations
  // leave it as it was.
  void InitMult(board::OperationType operationType, std::int32_t value);
  bool CanUse() const { return true; }

  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace board
