#pragma once

#include <array>
#include <span>
#include <string>

#include "progression/rules/Loadout.h"

namespace progression {

// What a piece's value means in each rule set.
struct ChessValues {
  static constexpr int PawnValue = 1;
  static constexpr int KnightValue = 3;
  static constexpr int QueenValue = 9;
  static constexpr int KingValue = 11;
  static constexpr int MaxNewChessValue = 12;

  static constexpr std::array<const char*, 6> OldChessNames = {"pawn",   "knight", "rook",
                                                               "bishop", "queen",  "king"};
  static constexpr std::array<const char*, 13> NewChessNames = {
      "empty",  "pawn",        "pawn_plus", "knight",     "knight_plus", "rook",     "rook_plus",
      "bishop", "bishop_plus", "queen",     "queen_plus", "king",        "king_plus"};

  // The name the game-finished event reports; empty outside the mode's table.
  static std::string Name(LoadoutMode mode, int value);

  // Merge mode: the pool a value's piece comes from (0 empty, 1 pawn .. 6 king).
  static constexpr int GetNewPoolIndex(int value) { return (value + 1) / 2; }
  // Merge mode: an even value above 0 is its kind upgraded, shown with the ring.
  static constexpr bool IsUpgraded(int value) { return value > 0 && value % 2 == 0; }
  // Merge mode: two pawns make a knight (the upgraded pawn is never made);
  // otherwise one step up, never past the upgraded king.
  static constexpr int MergedValue(int value) {
    return value == PawnValue ? KnightValue : (value + 1 < MaxNewChessValue ? value + 1 : MaxNewChessValue);
  }
  // The percentage shown for a merged value.
  static constexpr int GetMergeBonus(int value) { return 95 + 5 * value; }
  // Halvings until v is at most 1: floor(log2(v)) for v >= 1, 0 below.
  static constexpr int BitLog2(int v) {
    int halvings = 0;
    while (v > 1) {
      v /= 2;
      ++halvings;
    }
    return halvings;
  }
  // Slot of the lowest value, the lowest slot among equals; -1 for no slots.
  static int Weakest(std::span<const int> slots);
  // Two slots holding the same value above 0.
  static bool HasMergeablePair(std::span<const int> slots);
};

}  // namespace progression
