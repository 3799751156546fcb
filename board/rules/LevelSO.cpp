/*
 * Tests whether a recipe lists an operation and bounds the centers it can place by adding up
 * listed operations, strength groups and the extra-move center.
 */
#include "board/rules/LevelSO.h"

#include <algorithm>

#include "board/rules/GoldStreak.h"

namespace board {

bool LevelSO::Lists(OperationType type) const {
  return std::find(Operations.begin(), Operations.end(), type) != Operations.end();
}

int LevelSO::MaxCentersPlaced() const {
  const bool steal = Lists(OperationType::Steal);
  const bool divide = Lists(OperationType::Divide);
  // Divide accounts for two centers and Steal for one, hence 3 when both are listed.
  long long total = steal && divide ? 3 : divide ? 2 : steal ? 1 : 0;
  if (Lists(OperationType::AdditionalChess)) ++total;
  for (const LevelCenterStrengths& group : CenterStrengths) {
    // With a gold streak an extra-high group places one center per streak step instead.
    const bool gold = Operations.size() >= 2 && group.CenterStrength == CenterStrength::ExtraHigh;
    total += std::max(gold ? std::max(group.Count, kMaxGoldStreak) : group.Count, 0);
  }
  if (AdditionalMovesOnMap) ++total;
  // Summed in 64 bits and capped, so large counts in a recipe built in code still fit the int.
  return static_cast<int>(std::min<long long>(total, 1'000'000));
}

}  // namespace board
