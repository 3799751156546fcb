/*
 * Stores a bonus chip's operation and amount and writes both on its label.
 */
#include "board/pieces/PregameChess.h"

#include <string>

#include "engine/scene/CloneMap.h"

namespace board {

void PregameChess::InitMult(board::OperationType operationType, std::int32_t value) {
  OperationType = operationType;
  MultValue = value;
  // Without a label the operation and amount are still stored; only the text is skipped.
  if (!multText) return;
  if (operationType == board::OperationType::Multiply) multText->SetText("x" + std::to_string(value));
  if (operationType == board::OperationType::Add) multText->SetText("+" + std::to_string(value) + "%");
}

void PregameChess::RemapReferences(const engine::CloneMap& map) {
  Chess::RemapReferences(map);
  map.Remap(multText);
}

}  // namespace board
