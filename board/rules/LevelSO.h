#pragma once

#include <vector>

#include "board/rules/CenterStrength.h"
#include "board/rules/OperationType.h"

namespace board {

// A group of Add/Multiply centers of one strength in a level's recipe.
struct LevelCenterStrengths {
  board::CenterStrength CenterStrength = board::CenterStrength::Low;
  int Count = 0;

  friend bool operator==(const LevelCenterStrengths&, const LevelCenterStrengths&) = default;
};

// One level's recipe as the level designers author it.
struct LevelSO {
  // Only membership and the number of entries matter.
  std::vector<OperationType> Operations;
  std::vector<LevelCenterStrengths> CenterStrengths;
  bool AdditionalMovesOnMap = false;

  bool Lists(OperationType type) const;
  // The most centers the recipe can place, whatever the level and gold streak.
  int MaxCentersPlaced() const;

  friend bool operator==(const LevelSO&, const LevelSO&) = default;
};

}  // namespace board
