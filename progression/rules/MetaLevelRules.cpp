/*
 * Holds the arithmetic for level order, prices, build progress and rewards as functions without
 * state. Fills and TargetObject both turn progress into a built amount and walk the costs in list
 * order, so objects are built one after another and the order of the costs matters.
 */
#include "progression/rules/MetaLevelRules.h"

#include <algorithm>

namespace progression::Level {

int MetaLevelRules::MapLevel(int index, int levelCount) {
  if (levelCount <= 0 || index < 0) return -1;
  // With 8 levels the tail starts at 3, so index 9 maps to (9 - 3) % 5 + 3 = 4. With five levels
  // or fewer the whole list repeats.
  const int tailStart = std::max(0, levelCount - LoopTail);
  if (index < tailStart) return index;
  const int tail = levelCount - tailStart;
  return (index - tailStart) % tail + tailStart;
}

// Position 0 costs 100 and position 5 or later 600.
int MetaLevelRules::BaseCost(int levelPosition) { return 100 * std::clamp(levelPosition, 0, 5) + 100; }

int MetaLevelRules::ObjectCost(MetaObjectType type, int levelPosition) {
  const int base = BaseCost(levelPosition);
  switch (type) {
    case MetaObjectType::Small:
      return base / 5;  // a fifth of the base, exact for every base the table gives
    case MetaObjectType::CarHouseBuilding:
      return base;
    case MetaObjectType::Island:
      return 2 * base;
  }
  return base;
}

int MetaLevelRules::TotalCost(const std::vector<int>& costs) {
  int total = 0;
  for (int cost : costs) total += cost;
  return total;
}

std::vector<float> MetaLevelRules::Fills(const std::vector<int>& costs, float progress) {
  // Costs 100 and 200 at progress 0.5 give 150 built, so fills of 1 and 0.25. A zero cost always
  // meets one of the first two branches, so it never divides.
  const float built = progress * static_cast<float>(TotalCost(costs));
  std::vector<float> fills;
  fills.reserve(costs.size());
  float before = 0;
  for (int cost : costs) {
    const float c = static_cast<float>(cost);
    if (built <= before)
      fills.push_back(0);
    else if (built >= before + c)
      fills.push_back(1);
    else
      fills.push_back((built - before) / c);
    before += c;
  }
  return fills;
}

int MetaLevelRules::TargetObject(const std::vector<int>& costs, float progress) {
  const float built = progress * static_cast<float>(TotalCost(costs));
  float sum = 0;
  for (std::size_t i = 0; i < costs.size(); ++i) {
    sum += static_cast<float>(costs[i]);
    if (sum >= built) return static_cast<int>(i);
  }
  // An empty list ends here too, so 0 is not proof that an object exists.
  return 0;
}

float MetaLevelRules::ShownProgress(int shown, int current, float currentProgress) {
  if (shown < current) return 1;
  if (shown > current) return 0;
  return currentProgress;
}

std::vector<MetaRing> MetaLevelRules::Rings(int completed) {
  if (completed < 0) return {};
  const int metal = completed < 3 ? 1 : 2;
  // Indices 0 to 2 run through the three phases with metal 1; from 3 on the same phases repeat
  // with metal 2.
  const int phase = completed < 3 ? completed : (completed - 3) % 3;
  switch (phase) {
    case 0:
      return {{metal, 4}};
    case 1:
      return {{metal, 5}};
    default:
      return {{metal, 4}, {metal, 5}};
  }
}

}  // namespace progression::Level
