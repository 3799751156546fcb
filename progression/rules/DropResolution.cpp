/*
 * Turns a drag over the board into a decision: whether a piece may be lifted, where it lands and
 * what the highlight does, leaving the slots unchanged so that the caller applies the result.
 */
#include "progression/rules/DropResolution.h"

#include <cstddef>

#include "progression/rules/ChessValues.h"

namespace progression {
namespace {

// ValueAt indexes without a bounds check, so callers test the slot here first.
bool HoldsPiece(std::span<const int> slots, int slot) {
  return slot >= 0 && static_cast<std::size_t>(slot) < slots.size() &&
         slots[static_cast<std::size_t>(slot)] != DropResolution::NoPiece;
}

int ValueAt(std::span<const int> slots, int slot) { return slots[static_cast<std::size_t>(slot)]; }

}  // namespace

bool DropResolution::CanPick(LoadoutMode mode, int value) {
  if (value == NoPiece) return false;
  if (mode == LoadoutMode::Puzzle) return true;
  return value != 0 && value != ChessValues::KingValue && value != ChessValues::MaxNewChessValue;
}

DropResolution::Drop DropResolution::Resolve(LoadoutMode mode, int held, std::optional<int> hit,
                                             std::span<const int> slots) {
  // The default Drop is JumpBack with target -1, and testing hit first keeps the dereferences
  // after it valid.
  if (!hit || *hit == held || !HoldsPiece(slots, *hit) || !HoldsPiece(slots, held)) return {};
  if (mode == LoadoutMode::Merge && ValueAt(slots, *hit) == ValueAt(slots, held))
    return {Action::Merge, *hit};
  return {Action::Swap, *hit};
}

DropResolution::Highlight DropResolution::Hover(LoadoutMode mode, int held, std::optional<int> hit, int last,
                                                std::span<const int> slots) {
  if (!hit) return Highlight::HideAndForget;
  // Puzzle mode never reads the slots: with last 4, hit 5 gives Show and hit 4 gives Keep.
  if (mode == LoadoutMode::Puzzle) return *hit != last ? Highlight::Show : Highlight::Keep;
  if (*hit == held || !HoldsPiece(slots, *hit) || !HoldsPiece(slots, held)) return Highlight::Keep;
  const int value = ValueAt(slots, held);
  // A held 0 never counts as a match, even over another 0.
  if (value == 0 || value != ValueAt(slots, *hit)) return Highlight::Hide;
  return *hit != last ? Highlight::Show : Highlight::Keep;
}

}  // namespace progression
