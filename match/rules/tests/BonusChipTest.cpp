#include "match/rules/BonusChip.h"

#include <gtest/gtest.h>

namespace match::rules {
namespace {

TEST(BonusChipAmount, ByKindOfChipAndResult) {
  using board::OperationType;
  // Multiply x3 on a stack of 400 adds 800; Add 50 of a 1000 stake: 1000 on a win, 500 otherwise.
  EXPECT_EQ(BonusChipAmount(OperationType::Multiply, 3, 400, 1000, true), 800);
  EXPECT_EQ(BonusChipAmount(OperationType::Add, 50, 400, 1000, true), 1000);
  EXPECT_EQ(BonusChipAmount(OperationType::Add, 50, 400, 1000, false), 500);
  EXPECT_EQ(BonusChipAmount(OperationType::Divide, 50, 400, 1000, true), 0);
}

}  // namespace
}  // namespace match::rules
