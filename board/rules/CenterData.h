#pragma once

#include "board/rules/CenterStrength.h"
#include "board/rules/OperationType.h"

namespace board {

// One center's deal, carried through a shuffle. The value stays the float it
// is, so a x1.5 Multiply is still x1.5 wherever it lands.
struct CenterData {
  board::OperationType OperationType;
  float Value;
  CenterStrength Strength;

  friend bool operator==(const CenterData&, const CenterData&) = default;
};

}  // namespace board
