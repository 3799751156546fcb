#pragma once

#include <cstdint>

#include "progression/rules/GiftBoxSettings.h"

namespace progression {

// The money arithmetic of a gift box, all in 64 bits.
struct BoxPrice {
  // The box's button opens the payment menu from three quarters of the price
  // (the quarter rounded down first), the least a player could pay.
  static constexpr std::int64_t ButtonThreshold(std::int64_t price) { return price / 4 * 3; }
  static constexpr bool ButtonInteractable(std::int64_t price, std::int64_t freeCash) {
    return freeCash >= ButtonThreshold(price);
  }
  // Three quarters of the price, rounded down, without overflowing for any price.
  static constexpr std::int64_t DiscountPrice(std::int64_t price) {
    return price / 4 * 3 + price % 4 * 3 / 4;
  }
  // A payment button needs strictly more free cash than it charges.
  static constexpr bool CanPay(std::int64_t amount, std::int64_t freeCash) { return amount < freeCash; }
  // What each duplicate part of a box pays into the net worth.
  static constexpr std::int64_t DuplicatePayout(std::int64_t price) { return price / 10; }

  // The item transaction's placement of a purchase.
  static constexpr const char* Placement(BoxType type) {
    switch (type) {
      case BoxType::AnyChips:
        return "buy_chest_small";
      case BoxType::AtLeastOneNew:
        return "buy_chest_medium";
      case BoxType::AtLeastOneStrongNew:
        return "buy_chest_big";
      case BoxType::Tutorial:
        break;
    }
    return "no";
  }
  static constexpr const char* DuplicatePlacement = "puzzle_dublicate";
};

}  // namespace progression
