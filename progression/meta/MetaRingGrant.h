#pragma once

#include <concepts>

#include "progression/HandCustomizationMgr.h"

namespace progression::MetaLevel {

// The one place where the meta hands a reward ring to the hand. A hand that
// keeps rings takes it with AddRing(metal, gem); until the hand can, the ring
// stays among the meta's pending rewards (false here) and is offered again at
// the meta's next start.
template <class Hand>
bool GiveRingTo(Hand* hand, int metal, int gem) {
  if (hand == nullptr) return false;
  if constexpr (requires {
                  { hand->AddRing(metal, gem) } -> std::convertible_to<bool>;
                }) {
    return static_cast<bool>(hand->AddRing(metal, gem));
  } else if constexpr (requires { hand->AddRing(metal, gem); }) {
    hand->AddRing(metal, gem);
    return true;
  } else {
    return false;
  }
}

inline bool GiveRing(HandCustomizationMgr* hand, int metal, int gem) { return GiveRingTo(hand, metal, gem); }

}  // namespace progression::MetaLevel
