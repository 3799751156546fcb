#pragma once

#include <optional>
#include <span>

namespace progression {

// Where a piece revealed from a completed puzzle goes: it replaces the
// weakest piece weaker than itself, the last such slot among equals; none
// when every piece is at least as strong.
std::optional<int> ChooseRevealSlot(std::span<const int> slots, int revealedValue);

}  // namespace progression
