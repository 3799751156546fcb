#pragma once

#include "board/rules/CenterStrength.h"
#include "board/rules/OperationType.h"
#include "board/rules/Random.h"

namespace board {

// The value a center's operation gets for its strength, drawn from `values`.
// The extra-move and extra-piece operations draw nothing and keep `current`.
float DrawCenterValue(OperationType type, CenterStrength strength, Random& values, float current);

}  // namespace board
