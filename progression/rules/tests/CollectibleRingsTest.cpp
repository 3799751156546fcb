/*
 * Covers the collectible rings from single pieces to the button that slides in. Saved piece counts
 * are first brought into the range from 0 to the ring's need, and a ring is complete once it
 * reaches that need. Buttons count from 0 while their rings start at 3, so button i stands for
 * ring i + 3.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "progression/rules/CollectibleRings.h"

namespace progression {
namespace {

TEST(CollectibleRings, RingsThreeToEightAreGoldRingsOfTheirGemAndRingThreeNeedsThreePieces) {
  const struct {
    int id;
    bool collectible;
    // Ids 2 and 9 lie just outside the collectible range, yet still report the common need of 6,
    // so a need alone does not show that a ring is collectible.
    int need;
  } cases[] = {{2, false, 6}, {3, true, 3}, {4, true, 6}, {5, true, 6}, {8, true, 6}, {9, false, 6}};
  for (const auto& c : cases) {
    EXPECT_EQ(CollectibleRings::IsCollectible(c.id), c.collectible) << c.id;
    EXPECT_EQ(CollectibleRings::ToCollect(c.id), c.need) << c.id;
  }
  EXPECT_EQ(CollectibleRings::RingOf(3), (Ring{2, 3}));
  EXPECT_EQ(CollectibleRings::RingOf(8), (Ring{2, 8}));
  EXPECT_EQ(CollectibleRings::RingIdOfButton(0), 3);
  EXPECT_EQ(CollectibleRings::RingIdOfButton(5), 8);
}

TEST(CollectibleRings, APieceCountsUpToTheNeedAndADamagedCountReadsInsideIt) {
  // The saved count is clamped before the piece is added, and the sum is capped again: -7 reads as
  // 0 and becomes 1, while 40 reads as 6 and stays 6.
  const struct {
    int id;
    int saved;
    int after;
  } cases[] = {{3, 0, 1}, {3, 2, 3}, {3, 3, 3}, {4, 5, 6}, {4, 6, 6}, {5, 40, 6}, {5, -7, 1}};
  for (const auto& c : cases)
    EXPECT_EQ(CollectibleRings::AfterOnePiece(c.saved, c.id), c.after) << c.id << " with " << c.saved;
  EXPECT_EQ(CollectibleRings::Collected(-3, 4), 0);
  EXPECT_EQ(CollectibleRings::Collected(99, 3), 3);
  EXPECT_TRUE(CollectibleRings::IsComplete(3, 3));
  EXPECT_FALSE(CollectibleRings::IsComplete(5, 4));
}

TEST(CollectibleRings, TheLastCompleteRingNotWaitingOnAStandSlidesItsButtonIn) {
  const std::vector<bool> none(6, false);
  // Both lists are indexed by button. In the fifth row buttons 1 and 5 are complete and the higher
  // one wins; button 2 holds 5 of 6 pieces and does not count.
  const struct {
    std::vector<int> counts;
    std::vector<bool> waiting;
    std::optional<int> button;
  } cases[] = {
      {{2, 0, 0, 0, 0, 0}, none, std::nullopt},
      {{3, 0, 0, 0, 0, 0}, none, 0},
      {{3, 0, 6, 0, 0, 0}, none, 2},  // ring 5 wins over ring 3
      {{3, 0, 6, 0, 0, 0}, {false, false, true, false, false, false}, 0},
      {{0, 6, 5, 0, 0, 6}, none, 5},
      {{3, 0, 0, 0, 0, 0}, {true, false, false, false, false, false}, std::nullopt},
      {{0, 0, 0, 0, 0, 5}, none, std::nullopt},  // one piece short
  };
  for (const auto& c : cases) EXPECT_EQ(CollectibleRings::ButtonToSlideIn(c.counts, c.waiting), c.button);
}

}  // namespace
}  // namespace progression
