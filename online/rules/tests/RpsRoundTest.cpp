#include <gtest/gtest.h>

#include "online/rules/RpsRound.h"

namespace online {
namespace {

int First(int) { return 0; }

TEST(RpsRound, SignsBeatTheSignTwoAfterThem) {
  EXPECT_EQ(RpsRound::Winner(0, 2), 0);  // rock beats scissors
  EXPECT_EQ(RpsRound::Winner(1, 0), 0);  // paper beats rock
  EXPECT_EQ(RpsRound::Winner(2, 1), 0);  // scissors beat paper
  EXPECT_EQ(RpsRound::Winner(2, 0), 1);
  EXPECT_EQ(RpsRound::Winner(1, 1), -1);
}

TEST(RpsRound, TheSecondStartOfARunningRoundKeepsAStoredSign) {
  RpsRound round;
  EXPECT_FALSE(round.Submit(true, 0));  // no round yet
  ASSERT_TRUE(round.Start());
  ASSERT_TRUE(round.Submit(true, 1));
  EXPECT_FALSE(round.Start());  // the other peer's start of the same round
  EXPECT_FALSE(round.Reset());  // no draw to reset
  EXPECT_EQ(round.A(), 1);
  EXPECT_FALSE(round.Submit(false, 5));  // no sign
  EXPECT_FALSE(round.Submit(false, -1));
  ASSERT_TRUE(round.Submit(false, 0));
  round.Resolve(First);
  EXPECT_TRUE(round.Resolved());
  EXPECT_EQ(round.A(), 1);
  EXPECT_EQ(round.B(), 0);
  EXPECT_FALSE(round.Submit(false, 2));  // after the result
  EXPECT_FALSE(round.Reset());           // a won round is not replayed
}

TEST(RpsRound, ADrawIsResetOnceAndStartedOnce) {
  RpsRound round;
  round.Start();
  round.Submit(true, 2);
  round.Submit(false, 2);
  round.Resolve(First);
  EXPECT_TRUE(round.Reset());
  EXPECT_TRUE(round.Start());
  round.Submit(false, 1);
  EXPECT_FALSE(round.Reset());  // the second peer's reset comes while the new round runs
  EXPECT_FALSE(round.Start());
  EXPECT_EQ(round.B(), 1);
}

TEST(RpsRound, TheLatePlayerGetsTheLosingSign) {
  struct Case {
    int a;
    int b;
    int wantA;
    int wantB;
  };
  for (const Case c : {Case{0, -1, 0, 2}, Case{1, -1, 1, 0}, Case{-1, 2, 1, 2}, Case{-1, 0, 2, 0}}) {
    RpsRound round;
    round.Start();
    if (c.a >= 0) round.Submit(true, c.a);
    if (c.b >= 0) round.Submit(false, c.b);
    EXPECT_FALSE(round.Tick(RpsRound::kRoundSeconds - 1.0f, First));
    EXPECT_TRUE(round.Tick(1.0f, First));
    EXPECT_EQ(round.A(), c.wantA);
    EXPECT_EQ(round.B(), c.wantB);
  }
  RpsRound none;
  none.Start();
  EXPECT_TRUE(none.Tick(RpsRound::kRoundSeconds, [](int n) { return n - 1; }));
  EXPECT_NE(none.A(), none.B());  // neither picked: the host picks two different signs
}

}  // namespace
}  // namespace online
