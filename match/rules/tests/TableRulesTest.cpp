#include <gtest/gtest.h>

#include "match/rules/BlockRules.h"
#include "match/rules/Crown.h"
#include "match/rules/ExtraMoves.h"
#include "match/rules/tests/ScriptedRandom.h"

namespace match::rules {
namespace {

using board::OperationType;

TEST(BlockRules, AmountAtRisk) {
  EXPECT_EQ(AmountAtRisk(OperationType::Divide, 2, 1001), 501);
  EXPECT_EQ(AmountAtRisk(OperationType::Divide, 4, 100), 75);
  EXPECT_EQ(AmountAtRisk(OperationType::Divide, 0.5f, 100), 100);  // a divisor of 0 takes all
  EXPECT_EQ(AmountAtRisk(OperationType::Steal, 20, 1000), 200);
  EXPECT_EQ(AmountAtRisk(OperationType::Steal, 30, 7), 2);
  EXPECT_EQ(AmountAtRisk(OperationType::Divide, 2, 10'000'000'000), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(AmountAtRisk(OperationType::Add, 20, 1000), 0);
  EXPECT_TRUE(IsBlockable(OperationType::Divide));
  EXPECT_TRUE(IsBlockable(OperationType::Steal));
  EXPECT_FALSE(IsBlockable(OperationType::Multiply));
}

TEST(BlockRules, BotBlocksFromTheThirdTimeWhenNotAhead) {
  testing::ScriptedRandom random;
  random.ints = {99, 99};
  EXPECT_FALSE(BotBlocks(1, 10, 50, random));
  EXPECT_FALSE(BotBlocks(2, 10, 50, random));
  EXPECT_FALSE(BotBlocks(3, 51, 50, random));  // the bot ahead never blocks
  EXPECT_TRUE(random.intCalls.empty());        // and nothing was drawn so far
  EXPECT_TRUE(BotBlocks(3, 50, 50, random));
  ASSERT_FALSE(random.intCalls.empty());  // a draw that never happened fails here rather than crashing
  EXPECT_EQ(random.intCalls.back(), (std::pair{0, 100}));
  random.ints = {61, 60, 0};
  EXPECT_TRUE(BotBlocks(7, 10, 50, random));
  EXPECT_FALSE(BotBlocks(7, 10, 50, random));
  EXPECT_FALSE(BotBlocks(7, 10, 50, random));
}

TEST(BlockRules, PaymentAndBadgeOrder) {
  EXPECT_EQ(ChooseBlockPayment(true, 3, 1000, 75), BlockPayment::Free);
  EXPECT_EQ(ChooseBlockPayment(false, 1, 1000, 75), BlockPayment::Booster);
  EXPECT_EQ(ChooseBlockPayment(false, 0, 75, 75), BlockPayment::Coins);
  EXPECT_EQ(ChooseBlockPayment(false, 0, 74, 75), BlockPayment::Shop);
  EXPECT_EQ(ChooseBlockBadge(true, 2), BlockBadge::Free);
  EXPECT_EQ(ChooseBlockBadge(false, 2), BlockBadge::Owned);
  EXPECT_EQ(ChooseBlockBadge(false, 0), BlockBadge::Price);
  EXPECT_EQ(BlockOfferSeconds(true), 8.0f);
  EXPECT_EQ(BlockOfferSeconds(false), 4.0f);
  EXPECT_FALSE(EarnsFreeBlock(9));
  EXPECT_TRUE(EarnsFreeBlock(10));
}

TEST(Crown, TiesGoToTheOpponent) {
  Crown crown;
  crown.Start(30, 30);
  EXPECT_FALSE(crown.CupOnPlayerSide());
  EXPECT_FALSE(crown.Update(30, 30).moved);
  const auto toPlayer = crown.Update(31, 30);
  EXPECT_TRUE(toPlayer.moved);
  EXPECT_TRUE(toPlayer.toPlayer);
  EXPECT_FALSE(crown.Update(40, 30).moved);
  const auto tie = crown.Update(40, 40);  // equal values take it back
  EXPECT_TRUE(tie.moved);
  EXPECT_FALSE(tie.toPlayer);
  EXPECT_FALSE(crown.CupOnPlayerSide());
  crown.Start(31, 30);
  EXPECT_TRUE(crown.CupOnPlayerSide());
}

TEST(Crown, BotMatchSlapsOnAChangeOfLead) {
  Crown crown;
  crown.Start(30, 40);  // the bot strictly ahead
  EXPECT_TRUE(crown.BotWasStrictlyAhead());
  // The player retakes the lead: a slap for the bot.
  auto change = crown.UpdateBotMatch(50, 40);
  EXPECT_EQ(change.slap, Crown::Slap::PlayerSlapsBot);
  EXPECT_TRUE(change.toPlayer);
  // Still ahead: nothing.
  change = crown.UpdateBotMatch(60, 40);
  EXPECT_FALSE(change.moved);
  // A tie takes the crown and the bot slaps the player.
  change = crown.UpdateBotMatch(60, 60);
  EXPECT_TRUE(change.moved);
  EXPECT_FALSE(change.toPlayer);
  EXPECT_EQ(change.slap, Crown::Slap::BotSlapsPlayer);
  EXPECT_FALSE(crown.BotWasStrictlyAhead());
  // From a tie the player leads again: the crown returns without a slap.
  change = crown.UpdateBotMatch(61, 60);
  EXPECT_TRUE(change.moved);
  EXPECT_EQ(change.slap, Crown::Slap::None);
  // The crown on the player's side and the bot ahead before: it is given again with a slap.
  crown.UpdateBotMatch(61, 70);  // bot takes it
  change = crown.UpdateBotMatch(80, 70);
  EXPECT_EQ(change.slap, Crown::Slap::PlayerSlapsBot);
}

TEST(ExtraMoves, TheSameSideMovesAgainWhileBothHavePieces) {
  ExtraMoves extra;
  EXPECT_TRUE(extra.HandleMoveCompletion(true).shouldSwitchPlayer);
  extra.Add();
  extra.Add();
  auto first = extra.HandleMoveCompletion(true);
  EXPECT_FALSE(first.shouldSwitchPlayer);
  EXPECT_EQ(first.labelCount, 2);
  auto second = extra.HandleMoveCompletion(true);
  EXPECT_FALSE(second.shouldSwitchPlayer);
  EXPECT_EQ(second.labelCount, 1);
  auto third = extra.HandleMoveCompletion(true);
  EXPECT_TRUE(third.shouldSwitchPlayer);
  EXPECT_EQ(third.labelCount, 0);
  // An extra move is never taken once a side is out of pieces; it stays owed.
  extra.Add();
  EXPECT_TRUE(extra.HandleMoveCompletion(false).shouldSwitchPlayer);
  EXPECT_EQ(extra.GetAdditionalMoves(), 1);
}

}  // namespace
}  // namespace match::rules
