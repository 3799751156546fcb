/*
 * Checks the choice of boosters before a game. Press works out whether a click toggles a booster,
 * what coins remain and whether the shop opens; Apply changes the list of picked boosters.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "progression/rules/PreGameBoosterSelection.h"

namespace progression {
namespace {

using Type = PreGameBoosterType;

TEST(PreGameBoosterSelection, PayingAndRefundingByClick) {
  struct Case {
    bool selected;
    int price, coins;
    bool toggled, openShop;
    int after;
  };
  // Exactly enough coins is enough: 100 pays for 100, but 99 leaves everything unchanged and opens
  // the shop. Deselecting refunds the price, and a refund that would pass the largest int stops
  // there instead of overflowing.
  const Case cases[] = {
      {false, 100, 250, true, false, 150},
      {true, 100, 150, true, false, 250},
      {false, 100, 100, true, false, 0},
      {false, 100, 99, false, true, 99},
      {false, 0, 0, true, false, 0},
      {true, 100, std::numeric_limits<int>::max() - 10, true, false, std::numeric_limits<int>::max()},
  };
  for (const Case& c : cases) {
    const auto click = PreGameBoosterSelection::Press(c.selected, c.price, c.coins);
    EXPECT_EQ(click.toggled, c.toggled) << c.selected << " " << c.price << " " << c.coins;
    EXPECT_EQ(click.openShop, c.openShop) << c.selected << " " << c.price << " " << c.coins;
    EXPECT_EQ(click.coins, c.after) << c.selected << " " << c.price << " " << c.coins;
  }
}

TEST(PreGameBoosterSelection, TheListKeepsTheOrderPicked) {
  PreGameBoosterSelection selection;
  selection.Apply(Type::NewBooster);
  selection.Apply(Type::X2Score);
  selection.Apply(Type::LongRope);
  EXPECT_EQ(selection.selected, (std::vector<Type>{Type::NewBooster, Type::X2Score, Type::LongRope}));
  // Applying a picked booster again removes it, and those left keep their relative order.
  selection.Apply(Type::X2Score);
  EXPECT_EQ(selection.selected, (std::vector<Type>{Type::NewBooster, Type::LongRope}));
  EXPECT_FALSE(selection.IsSelected(Type::X2Score));
  EXPECT_TRUE(selection.IsSelected(Type::LongRope));
}

}  // namespace
}  // namespace progression
