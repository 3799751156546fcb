#pragma once

#include <optional>
#include <span>

#include "progression/rules/Loadout.h"

namespace progression {

// What the board's drag input does with the slots under the pointer. Slots
// hold piece values; NoPiece marks a slot without a piece.
struct DropResolution {
  static constexpr int NoPiece = -1;

  // Merge mode: empty slots and kings (plain or upgraded) stay where they are.
  static bool CanPick(LoadoutMode mode, int value);

  enum class Action { JumpBack, Swap, Merge };
  struct Drop {
    Action action = Action::JumpBack;
    int target = -1;
    bool operator==(const Drop&) const = default;
  };
  // The drop of the piece held from `held` over `hit` (none: off the board):
  // back to where it was picked over nothing, its own slot or an empty slot;
  // otherwise a swap, or in the merge mode a merge of two equal values.
  static Drop Resolve(LoadoutMode mode, int held, std::optional<int> hit, std::span<const int> slots);

  enum class Highlight { Keep, Hide, HideAndForget, Show };
  // The highlight while the piece is held over `hit`, with `last` the slot
  // highlighted now (-1 for none). Show means a new slot, with a haptic tick.
  static Highlight Hover(LoadoutMode mode, int held, std::optional<int> hit, int last,
                         std::span<const int> slots);
};

}  // namespace progression
