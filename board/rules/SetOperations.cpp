/*
 * Deals a whole board from the level number and its recipe. A shuffled center order is made first,
 * then a dealer walks it once while attacks, the extra piece, strength groups, the extra move and
 * filler Adds take their places in turn. Separate generators serve the shuffle, the attack choice
 * and the values, so a draw from one does not shift another. Hiding comes last because it reads
 * the dealt operations and strengths.
 */
#include "board/rules/SetOperations.h"

#include <algorithm>
#include <array>
#include <string>

#include "board/rules/GoldStreak.h"
#include "board/rules/Random.h"

namespace board {

namespace {

// Multiplies as unsigned so a large level number wraps instead of overflowing.
constexpr std::int32_t WrapMul(std::int32_t a, std::uint32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * b);
}

// Deals centers in the shuffled order; past the last center it deals nothing,
// although validated recipes never get there.
class Dealer {
 public:
  Dealer(Board& board, const CenterList& order, Random& values)
      : board_(board), order_(order), values_(values) {}

  void Next(OperationType type, CenterStrength strength) {
    if (i_ >= order_.Size()) return;
    board_.SetOperation(order_[i_++], type, values_, strength);
  }
  int Placed() const { return i_; }

 private:
  Board& board_;
  const CenterList& order_;
  Random& values_;
  int i_ = 0;
};

CenterList OrderCenters(const Board& board, Random& mix) {
  std::array<std::int32_t, Lattice::kCenterCount> keys{};
  CenterList order;
  for (int center : board.Centers()) {
    // One key is drawn per center in board order; the stable sort then settles equal keys by that
    // order.
    keys[center] = mix.Next();
    order.PushBack(center);
  }
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a] < keys[b]; });
  return order;
}

void PlaceAttacks(const LevelSO& recipe, Random& ops, Dealer& dealer) {
  const bool steal = recipe.Lists(OperationType::Steal);
  const bool divide = recipe.Lists(OperationType::Divide);
  if (steal && divide) {
    int divides = 0, steals = 0;
    // Three attacks with at most two of a kind, so two of one and one of the other. A draw for a
    // kind already at two places nothing but still uses up a number from ops.
    while (divides + steals < 3) {
      const int d = ops.Next(0, 2);
      if (d == 0 && divides < 2) {
        dealer.Next(OperationType::Divide, CenterStrength::Low);
        ++divides;
      } else if (d == 1 && steals < 2) {
        dealer.Next(OperationType::Steal, CenterStrength::Low);
        ++steals;
      }
    }
  } else if (divide) {
    dealer.Next(OperationType::Divide, CenterStrength::Low);
    dealer.Next(OperationType::Divide, CenterStrength::Low);
  } else if (steal) {
    dealer.Next(OperationType::Steal, CenterStrength::Low);
  }
}

void PlaceGroups(const LevelSO& recipe, const LevelParams& params, const RecipeRules& rules, Dealer& dealer,
                 const RecipeLog& log) {
  if (recipe.Operations.size() < 2) {
    for (const LevelCenterStrengths& group : recipe.CenterStrengths)
      for (int j = 0; j < group.Count; ++j) dealer.Next(OperationType::Add, group.CenterStrength);
    return;
  }
  int multiplies = 0;  // level-wide cap on Multiplies from the groups
  for (const LevelCenterStrengths& group : recipe.CenterStrengths) {
    const int gold = ClampGoldStreak(params.goldStreak);
    // The sum is taken in 64 bits so that INT32_MAX cannot overflow; the rule starts at
    // playerLevel 9.
    const bool extraHigh = rules.goldStreakRule && std::int64_t{params.playerLevel} + 1 >= 10 && gold >= 1 &&
                           group.CenterStrength == CenterStrength::ExtraHigh;
    if (extraHigh) {
      if (log) log("enter extra high");
      // The streak replaces the group's own count: a streak of 3 deals Add, Multiply, Add, and its
      // Multiply is not counted towards the cap.
      for (int j = 0; j < gold; ++j)
        dealer.Next(j % 2 == 1 ? OperationType::Multiply : OperationType::Add, CenterStrength::ExtraHigh);
      continue;
    }
    for (int j = 0; j < group.Count; ++j) {
      // Odd positions become Multiplies until five are placed: a lone group of 12 gets them at 1,
      // 3, 5, 7 and 9, and an Add at 11.
      const bool multiply = j % 2 == 1 && multiplies < 5;
      if (multiply) ++multiplies;
      dealer.Next(multiply ? OperationType::Multiply : OperationType::Add, group.CenterStrength);
    }
  }
}

void HideCenters(Board& board, const CenterList& order) {
  int hidden = 0;
  for (int center : order) {
    if (hidden == 2) return;
    if (board.Strength(center) == CenterStrength::ExtraHigh ||
        board.Operation(center) == OperationType::AdditionalChess)
      continue;
    board.MakeHidden(center);
    ++hidden;
  }
}

}  // namespace

CenterList SetOperations(Board& board, const LevelRecipes& levels, const LevelParams& params,
                         const RecipeRules& rules, const RecipeLog& log) {
  const std::int32_t p = params.playerLevel;
  if (log) log("SetOperations: playerLevel = " + std::to_string(p));
  Random mix(p);
  Random values(WrapMul(p, 2));
  const LevelSO& recipe = params.online ? levels.Last() : levels.ForLevel(p);

  const CenterList order = OrderCenters(board, mix);
  Random ops(WrapMul(p, 3));
  Dealer dealer(board, order, values);

  PlaceAttacks(recipe, ops, dealer);
  // Tests the 0-based number; the bit test also holds for negative values, where % 2 would give
  // -1.
  const bool oddLevel = (p & 1) != 0;
  if (recipe.Lists(OperationType::AdditionalChess) && (oddLevel || !rules.extraPieceOnOddLevelsOnly))
    dealer.Next(OperationType::AdditionalChess, CenterStrength::Low);
  PlaceGroups(recipe, params, rules, dealer, log);
  if (recipe.AdditionalMovesOnMap) dealer.Next(OperationType::AdditionalMove, CenterStrength::Low);
  while (dealer.Placed() < order.Size()) dealer.Next(OperationType::Add, CenterStrength::Low);

  // Holds for playerLevel 14, 18, 22 and so on.
  const bool hiddenLevel = std::int64_t{p} + 1 >= 15 && p % 4 == 2;
  if (rules.hiddenCenters && hiddenLevel) HideCenters(board, order);
  return order;
}

}  // namespace board
