/*
 * Checks the lookups that turn numbers and values into chess kinds in default and merge mode. Each
 * row gives both modes' answers for one input, and the inputs just outside a mode's range are
 * expected to give no kind.
 */
#include "board/rules/ChessKind.h"

#include <gtest/gtest.h>

#include <optional>

namespace board {
namespace {

using K = ChessKind;
using std::nullopt;

TEST(ChessKind, KindNumbersOfBothModes) {
  struct Case {
    int number;
    std::optional<K> defaultMode, mergeMode;
  };
  // Merge mode starts at Empty, so its kinds sit one number higher: Knight is 1 in default mode
  // and 2 in merge mode.
  const Case cases[] = {
      {-1, nullopt, nullopt},  {0, K::Pawn, K::Empty},  {1, K::Knight, K::Pawn},
      {2, K::Rook, K::Knight}, {3, K::Bishop, K::Rook}, {4, K::Queen, K::Bishop},
      {5, K::King, K::Queen},  {6, nullopt, K::King},   {7, nullopt, nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KindForNumber(c.number, false), c.defaultMode) << c.number;
    EXPECT_EQ(KindForNumber(c.number, true), c.mergeMode) << c.number;
  }
  EXPECT_EQ(KindNumber(ChessType::Knight), 1);
  EXPECT_EQ(KindNumber(ChessType::King), 5);
}

TEST(ChessKind, ReturnPoolsByValue) {
  struct Case {
    int value;
    std::optional<K> defaultMode, mergeMode;
  };
  // In merge mode two values share each kind above Empty: 7 and 8 both give Bishop, 11 and 12
  // King.
  const Case cases[] = {
      {-1, nullopt, nullopt},    {0, K::Pawn, K::Empty},   {1, K::Knight, K::Pawn}, {2, K::Rook, K::Pawn},
      {3, K::Bishop, K::Knight}, {4, K::Queen, K::Knight}, {5, K::King, K::Rook},   {6, K::Pregame, K::Rook},
      {7, nullopt, K::Bishop},   {8, nullopt, K::Bishop},  {9, nullopt, K::Queen},  {10, nullopt, K::Queen},
      {11, nullopt, K::King},    {12, nullopt, K::King},   {13, nullopt, nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KindForValue(c.value, false), c.defaultMode) << c.value;
    EXPECT_EQ(KindForValue(c.value, true), c.mergeMode) << c.value;
  }
}

}  // namespace
}  // namespace board
