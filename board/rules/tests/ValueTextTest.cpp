/*
 * Pins down how operation values are written on the board: the shortest digits of a float, the
 * sign or word for each operation and place, and the texts shown while a value counts up. The
 * tests go from the bare number to the full text, because the signed forms are built around that
 * number.
 */
#include "board/rules/ValueText.h"

#include <gtest/gtest.h>

namespace board {
namespace {

using enum OperationType;

TEST(ValueText, ShortestFloatReadsBackTheSame) {
  EXPECT_EQ(ShortestFloatText(21.0f), "21");
  EXPECT_EQ(ShortestFloatText(1.8f), "1.8");
  // The sum is computed in float, so its tiny error must not show up as extra digits.
  EXPECT_EQ(ShortestFloatText(3.0f / 10.0f + 1.0f), "1.3");
  EXPECT_EQ(ShortestFloatText(1000.0f), "1000");
  EXPECT_EQ(ShortestFloatText(1e7f), "10000000");
  for (int n = 1; n <= 9; ++n) {
    const float v = static_cast<float>(n) / 10.0f + 1.0f;
    // Short is not enough: the digits must parse back to exactly the same float, here for 1.1 to
    // 1.9 in tenths.
    EXPECT_EQ(std::stof(ShortestFloatText(v)), v);
  }
}

TEST(ValueText, TheCallerChoosesTheDecimalSeparator) {
  EXPECT_EQ(ShortestFloatText(1.8f, ","), "1,8");
  // A whole number has no fraction, so the chosen separator does not appear.
  EXPECT_EQ(ShortestFloatText(21.0f, ","), "21");
  EXPECT_EQ(OperationValueText(OperationType::Multiply, 1.5f, {}, ","), "x1,5");
  EXPECT_EQ(OperationValueText(OperationType::Multiply, 1.5f), "x1.5") << "plain digits by default";
}

TEST(ValueText, OperationTexts) {
  EXPECT_EQ(OperationValueText(Add, 21), "+21");
  EXPECT_EQ(OperationValueText(Multiply, 1.5f), "x1.5");
  EXPECT_EQ(OperationValueText(Divide, 3), "÷3");
  EXPECT_EQ(OperationValueText(Steal, 30), "-30%");
  // The word from the caller goes on a second line after a plus sign, while AdditionalChess below
  // shows its text as given, without the 1.
  EXPECT_EQ(OperationValueText(AdditionalMove, 1, "move"), "+\nmove");
  EXPECT_EQ(OperationValueText(AdditionalChess, 1, "+piece"), "+piece");
}

TEST(ValueText, OneSignForEveryPlace) {
  using P = ValueTextPlace;
  const struct {
    OperationType type;
    P place;
    const char* text;
  } cases[] = {
      // A Steal is "-30%" on the center, the steal word and 30% while it counts, 30% in the explainer.
      {Steal, P::Center, "-30%"},        {Steal, P::CenterCount, "Steal\n30%"},
      {Steal, P::Explainer, "30%"},      {Add, P::Center, "+30"},
      {Add, P::CenterCount, "+30"},      {Add, P::Explainer, "+30"},
      {Multiply, P::Explainer, "x30"},   {Divide, P::Explainer, "÷30"},
      {AdditionalMove, P::Center, "30"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SignedValueText(c.type, "30", c.place, "Steal"), c.text) << static_cast<int>(c.type);
  // The caller writes the number: the explainer counts with group separators.
  EXPECT_EQ(SignedValueText(Add, "1,000", ValueTextPlace::Explainer), "+1,000");
}

TEST(ValueText, CountingFromOne) {
  // Only whole multipliers count up here. Divide is refused even for a whole 2, although
  // CountingText can still write it.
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
