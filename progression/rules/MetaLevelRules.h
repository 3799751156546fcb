#pragma once

#include <vector>

namespace progression::Level {

// The kinds of buildable object of a meta level; the kind sets the price and the colour.
enum class MetaObjectType { Small = 0, CarHouseBuilding = 1, Island = 2 };

// One ring handed out for a completed meta level.
struct MetaRing {
  int metal = 0;
  int gem = 0;
  bool operator==(const MetaRing&) const = default;
};

// The arithmetic of the build-the-level meta, apart from its scene:
// - levels are reached by an ever-growing index; once the authored levels run
//   out, the last LoopTail of them repeat forever;
// - an object's price grows with its level's position, up to the sixth level;
// - progress is one share of the level's total cost, and each object shows
//   the part of that share that falls on it.
struct MetaLevelRules {
  static constexpr int LoopTail = 5;
  static constexpr int CoinsPerLevel = 25;

  // The authored level an ever-growing index shows; -1 when there are no levels.
  static int MapLevel(int index, int levelCount);
  // The price of one object of `type` on the level at `levelPosition`.
  static int ObjectCost(MetaObjectType type, int levelPosition);
  // The price of an object of a kind the table does not know: the level's base price.
  static int BaseCost(int levelPosition);
  static int TotalCost(const std::vector<int>& costs);

  // How full each object stands when `progress` (0 to 1) of the total is built.
  static std::vector<float> Fills(const std::vector<int>& costs, float progress);
  // The object a build step at `progress` lands on: the first whose running
  // sum reaches the built amount, else the first object.
  static int TargetObject(const std::vector<int>& costs, float progress);
  // The progress shown for level index `shown` while `current` is being built.
  static float ShownProgress(int shown, int current, float currentProgress);

  // The rings for completing the level at ever-growing index `completed`.
  static std::vector<MetaRing> Rings(int completed);
};

}  // namespace progression::Level
