/*
 * Builds recipe lists in memory and counts dealt centers by operation or strength, so a rule test
 * can state its recipe in one line and needs no JSON.
 */
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "board/rules/Board.h"
#include "board/rules/LevelRecipes.h"

namespace board::testing {

inline LevelSO Recipe(std::initializer_list<OperationType> operations,
                      std::initializer_list<LevelCenterStrengths> groups, bool extraMove = false) {
  return LevelSO{operations, groups, extraMove};
}

// The check has to be an EXPECT, since ASSERT macros work only in functions returning void. The
// message reads error() only when there is one.
inline LevelRecipes Recipes(std::vector<LevelSO> levels) {
  auto recipes = LevelRecipes::FromList(std::move(levels), "test");
  EXPECT_TRUE(recipes.ok()) << (recipes ? "" : recipes.error().message);
  return std::move(recipes).value();
}

inline int CountOf(const Board& board, OperationType type) {
  int count = 0;
  for (int c = 0; c < board.GetLattice().CenterCount(); ++c) count += board.Operation(c) == type;
  return count;
}

inline int CountOf(const Board& board, CenterStrength strength) {
  int count = 0;
  for (int c = 0; c < board.GetLattice().CenterCount(); ++c) count += board.Strength(c) == strength;
  return count;
}

}  // namespace board::testing
