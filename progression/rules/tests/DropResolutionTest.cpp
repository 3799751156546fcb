/*
 * Tests the decisions behind dragging a piece: whether it may be picked up, what to highlight
 * while it moves and what happens when it is let go. Each function works from the mode and the
 * slot values passed in. The meaning of 0 depends on the mode: an empty slot in merge mode but a
 * pawn in puzzle mode, with NoPiece for a slot that holds nothing in either.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "progression/rules/DropResolution.h"

namespace progression {
namespace {

using Action = DropResolution::Action;
using Highlight = DropResolution::Highlight;
constexpr int None = DropResolution::NoPiece;

TEST(DropResolution, WhatADropDoesByHitSlotHeldSlotValuesAndMode) {
  struct Case {
    LoadoutMode mode;
    int held;
    std::optional<int> hit;
    std::vector<int> slots;
    DropResolution::Drop drop;
  };
  const auto P = LoadoutMode::Puzzle;
  const auto M = LoadoutMode::Merge;
  // A drop is checked for a usable target before any values are compared. Slot 5 of three and slot
  // -1 therefore jump back, and a NoPiece slot does too, while a merge slot of 0 is a valid target
  // that takes the piece by a swap. With {3, 3, 5}, dropping slot 0 on slot 1 merges, and on slot
  // 2 it swaps.
  const Case cases[] = {
      // Off the board, back on its own slot, or over a slot without a piece: back where it was.
      {P, 0, std::nullopt, {1, 2, 3}, {Action::JumpBack, -1}},
      {P, 1, 1, {1, 2, 3}, {Action::JumpBack, -1}},
      {P, 0, 2, {1, 2, None}, {Action::JumpBack, -1}},
      {M, 0, 5, {1, 2, 3}, {Action::JumpBack, -1}},
      {M, 0, -1, {1, 2, 3}, {Action::JumpBack, -1}},
      // Puzzle mode: any other piece swaps, equal or not.
      {P, 0, 2, {1, 2, 3}, {Action::Swap, 2}},
      {P, 2, 0, {4, 2, 4}, {Action::Swap, 0}},
      // Merge mode: equal values merge, different ones swap, an empty slot swaps too.
      {M, 0, 1, {3, 3, 5}, {Action::Merge, 1}},
      {M, 0, 2, {3, 3, 5}, {Action::Swap, 2}},
      {M, 2, 0, {0, 3, 5}, {Action::Swap, 0}},
  };
  for (const Case& c : cases) {
    // The -9 appears in the failure text for a pointer off the board, a number none of the rows
    // use as a slot.
    EXPECT_EQ(DropResolution::Resolve(c.mode, c.held, c.hit, c.slots), c.drop)
        << (c.mode == M ? "merge " : "puzzle ") << c.held << " -> " << c.hit.value_or(-9);
  }
}

TEST(DropResolution, MergeModeCannotPickEmptySlotsOrKings) {
  struct Case {
    LoadoutMode mode;
    int value;
    bool pick;
  };
  // In merge mode the values 1 to 10 can be picked; 11 and 12 are the plain and the upgraded king.
  // In puzzle mode 0 can be picked as well.
  const Case cases[] = {{LoadoutMode::Merge, 0, false},  {LoadoutMode::Merge, 11, false},
                        {LoadoutMode::Merge, 12, false}, {LoadoutMode::Merge, 1, true},
                        {LoadoutMode::Merge, 10, true},  {LoadoutMode::Puzzle, 0, true},
                        {LoadoutMode::Puzzle, 5, true},  {LoadoutMode::Puzzle, None, false}};
  for (const Case& c : cases) EXPECT_EQ(DropResolution::CanPick(c.mode, c.value), c.pick) << c.value;
}

TEST(DropResolution, TheHighlightFollowsThePointer) {
  struct Case {
    LoadoutMode mode;
    int held;
    std::optional<int> hit;
    int last;
    std::vector<int> slots;
    Highlight highlight;
  };
  const auto P = LoadoutMode::Puzzle;
  const auto M = LoadoutMode::Merge;
  // last is the slot highlighted before this move, or -1 for none. Staying on that slot keeps the
  // highlight, so it is not shown again. In merge mode only an equal piece is marked: from slot 0
  // of {3, 3, 5}, slot 1 shows and slot 2 hides. The held slot and a slot without a piece leave
  // the highlight as it is.
  const Case cases[] = {
      {P, 0, std::nullopt, 2, {1, 1, 1}, Highlight::HideAndForget},
      {M, 0, std::nullopt, -1, {1, 1, 1}, Highlight::HideAndForget},
      {P, 0, 2, -1, {1, 2, 3}, Highlight::Show},
      {P, 0, 2, 2, {1, 2, 3}, Highlight::Keep},
      {P, 0, 0, 2, {1, 2, 3}, Highlight::Show},  // its own slot counts in the puzzle mode
      {M, 0, 1, -1, {3, 3, 5}, Highlight::Show},
      {M, 0, 1, 1, {3, 3, 5}, Highlight::Keep},
      {M, 0, 2, 1, {3, 3, 5}, Highlight::Hide},
      {M, 0, 0, 1, {3, 3, 5}, Highlight::Keep},  // its own slot does not count
      {M, 0, 2, 1, {3, 3, None}, Highlight::Keep},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DropResolution::Hover(c.mode, c.held, c.hit, c.last, c.slots), c.highlight)
        << (c.mode == M ? "merge " : "puzzle ") << c.held << " over " << c.hit.value_or(-9);
  }
}

}  // namespace
}  // namespace progression
