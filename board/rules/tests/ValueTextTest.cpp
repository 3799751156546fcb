#include "board/rules/ValueText.h"

#include <gtest/gtest.h>

namespace board {
namespace {

using enum OperationType;

TEST(ValueText, ShortestFloatReadsBackTheSame) {
  EXPECT_EQ(ShortestFloatText(21.0f), "21");
  EXPECT_EQ(ShortestFloatText(1.8f), "1.8");
  EXPECT_EQ(ShortestFloatText(3.0f / 10.0f + 1.0f), "1.3");
  EXPECT_EQ(ShortestFloatText(1000.0f), "1000");
  EXPECT_EQ(ShortestFloatText(1e7f), "10000000");
  for (int n = 1; n <= 9; ++n) {
    const float v = static_cast<float>(n) / 10.0f + 1.0f;
    EXPECT_EQ(std::stof(ShortestFloatText(v)), v);
  }
}

TEST(ValueText, TheCallerChoosesTheDecimalSeparator) {
  EXPECT_EQ(ShortestFloatText(1.8f, ","), "1,8");
  EXPECT_EQ(ShortestFloatText(21.0f, ","), "21");
  EXPECT_EQ(OperationValueText(OperationType::Multiply, 1.5f, {}, ","), "x1,5");
  EXPECT_EQ(OperationValueText(OperationType::Multiply, 1.5f), "x1.5") << "plain digits by default";
}

TEST(ValueText, OperationTexts) {
  EXPECT_EQ(OperationValueText(Add, 21), "+21");
  EXPECT_EQ(OperationValueText(Multiply, 1.5f), "x1.5");
  EXPECT_EQ(OperationValueText(Divide, 3), "÷3");
  EXPECT_EQ(OperationValueText(Steal, 30), "-30%");
  EXPECT_EQ(OperationValueText(AdditionalMove, 1, "move"), "+\nmove");
  EXPECT_EQ(OperationValueText(AdditionalChess, 1, "+piece"), "+piece");
}

TEST(ValueText, CountingFromOne) {
  EXPECT_FALSE(CountsUp(Multiply, 1.5f));  // shown as x1.5 without counting
  EXPECT_TRUE(CountsUp(Multiply, 4));
  EXPECT_FALSE(CountsUp(Divide, 2));
  EXPECT_FALSE(CountsUp(AdditionalMove, 5));
  EXPECT_EQ(CountingText(Multiply, 3), "x3");
  EXPECT_EQ(CountingText(Add, 17), "+17");
  EXPECT_EQ(CountingText(Divide, 2), "÷2");
  EXPECT_EQ(CountingText(Steal, 30, "Steal"), "Steal\n30%");
}

}  // namespace
}  // namespace board
