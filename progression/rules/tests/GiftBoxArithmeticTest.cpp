/*
 * Checks the whole-number arithmetic of the gift boxes, meaning the button threshold, the
 * discount, the duplicate payout and the payment limits, and then the positions of the cards
 * shown. Amounts are 64-bit, and the order of rounding matters, since two values that are both
 * three quarters of the price can differ.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "progression/rules/BoxPrice.h"
#include "progression/rules/CardLayout.h"

namespace progression {
namespace {

TEST(BoxPrice, ThresholdsOfTheButtonsAndTheDuplicatePayout) {
  struct Case {
    std::int64_t price;
    std::int64_t threshold;  // the box's button from this much free cash
    std::int64_t discount;
    std::int64_t payout;
  };
  // The threshold divides by four first and then triples, while the discount is three quarters
  // rounded down once: for 10003 that is 2500 * 3 = 7500 against 30009 / 4 = 7502. The payout is a
  // tenth, rounded down. In the last row, tripling the price before dividing would overflow 64
  // bits.
  const Case cases[] = {
      {10000, 7500, 7500, 1000},
      {10001, 7500, 7500, 1000},
      {10003, 7500, 7502, 1000},
      {3, 0, 2, 0},
      {0, 0, 0, 0},
      // Prices past 32 bits keep every digit.
      {4'000'000'000'004, 3'000'000'000'003, 3'000'000'000'003, 400'000'000'000},
      {std::numeric_limits<std::int64_t>::max(), 6917529027641081853, 6917529027641081855,
       922337203685477580},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BoxPrice::ButtonThreshold(c.price), c.threshold) << c.price;
    EXPECT_EQ(BoxPrice::DiscountPrice(c.price), c.discount) << c.price;
    EXPECT_EQ(BoxPrice::DuplicatePayout(c.price), c.payout) << c.price;
  }
}

TEST(BoxPrice, TheButtonOpensFromTheThresholdAndPaymentsNeedStrictlyMore) {
  struct Case {
    std::int64_t price;
    std::int64_t freeCash;
    bool button, full, discount;
  };
  // With a price of 10000 and 7500 in cash the button is already active, yet neither payment goes
  // through, because paying needs more than the price. One unit more allows the discount, and
  // 10001 allows the full price.
  const Case cases[] = {
      {10000, 7499, false, false, false}, {10000, 7500, true, false, false},
      {10000, 7501, true, false, true},   {10000, 10000, true, false, true},
      {10000, 10001, true, true, true},   {10001, 7500, true, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BoxPrice::ButtonInteractable(c.price, c.freeCash), c.button) << c.price << " " << c.freeCash;
    EXPECT_EQ(BoxPrice::CanPay(c.price, c.freeCash), c.full) << c.price << " " << c.freeCash;
    EXPECT_EQ(BoxPrice::CanPay(BoxPrice::DiscountPrice(c.price), c.freeCash), c.discount)
        << c.price << " " << c.freeCash;
  }
}

TEST(BoxPrice, PlacementsByBoxType) {
  EXPECT_STREQ(BoxPrice::Placement(BoxType::AnyChips), "buy_chest_small");
  EXPECT_STREQ(BoxPrice::Placement(BoxType::AtLeastOneNew), "buy_chest_medium");
  EXPECT_STREQ(BoxPrice::Placement(BoxType::AtLeastOneStrongNew), "buy_chest_big");
  EXPECT_STREQ(BoxPrice::Placement(BoxType::Tutorial), "no");
}

TEST(CardLayout, OneRowUpToFiveThenASecondRowOffsetByHalfACard) {
  using P = CardLayout::Position;
  struct Case {
    int cards;
    std::vector<P> positions;
  };
  // Cards stand 250 apart and the first row is centred, so two cards sit at -125 and 125. From the
  // sixth card on, the first row stays as it is and the second starts at -500 + 125 = -375,
  // filling from the left without being centred again.
  const Case cases[] = {
      {0, {}},
      {1, {{0, 0}}},
      {2, {{-125, 0}, {125, 0}}},
      {3, {{-250, 0}, {0, 0}, {250, 0}}},
      {5, {{-500, 0}, {-250, 0}, {0, 0}, {250, 0}, {500, 0}}},
      {6, {{-500, 0}, {-250, 0}, {0, 0}, {250, 0}, {500, 0}, {-375, -300}}},
      {7, {{-500, 0}, {-250, 0}, {0, 0}, {250, 0}, {500, 0}, {-375, -300}, {-125, -300}}},
      {9,
       {{-500, 0},
        {-250, 0},
        {0, 0},
        {250, 0},
        {500, 0},
        {-375, -300},
        {-125, -300},
        {125, -300},
        {375, -300}}},
  };
  for (const Case& c : cases) EXPECT_EQ(CardLayout::Positions(c.cards), c.positions) << c.cards;
}

}  // namespace
}  // namespace progression
