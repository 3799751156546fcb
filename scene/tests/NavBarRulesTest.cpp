#include <gtest/gtest.h>

#include "scene/InputBlockers.h"
#include "scene/NavBarLockRules.h"

namespace scene {
namespace {

struct CashCase {
  std::int64_t freeCash;
  bool tutorialPending;
  bool lockedOnShow;
  bool unlockedOnMainMenu;
};

class NavBarCashThresholds : public ::testing::TestWithParam<CashCase> {};

TEST_P(NavBarCashThresholds, LockAndUnlockAroundTenThousand) {
  const CashCase c = GetParam();
  EXPECT_EQ(NavBarLockRules::LockCardsOnShow(c.freeCash, c.tutorialPending), c.lockedOnShow);
  EXPECT_EQ(NavBarLockRules::UnlockCardsOnMainMenu(c.freeCash), c.unlockedOnMainMenu);
  // ShowNavBar locks, then its OpenMenu(MainMenu) may unlock again.
  const bool endsLocked = c.lockedOnShow && !c.unlockedOnMainMenu;
  EXPECT_EQ(endsLocked, c.freeCash < 10000 && c.tutorialPending);
}

INSTANTIATE_TEST_SUITE_P(Cases, NavBarCashThresholds,
                         ::testing::Values(CashCase{9999, true, true, false},
                                           CashCase{10000, true, true, true},
                                           CashCase{10001, true, false, true},
                                           CashCase{9999, false, false, false},
                                           CashCase{0, true, true, false}, CashCase{-500, true, true, false},
                                           CashCase{10001, false, false, true}),
                         [](const auto& test) {
                           const auto cash = test.param.freeCash;
                           return (cash < 0 ? "minus" + std::to_string(-cash) : std::to_string(cash)) +
                                  (test.param.tutorialPending ? "_tutorial" : "_noTutorial");
                         });

TEST(InputBlockers, TwoNamesBlockUntilBothAreFreed) {
  InputBlockers blockers;
  blockers.Block("A");
  blockers.Block("B");
  blockers.Unblock("A");
  EXPECT_FALSE(blockers.Empty());
  blockers.Unblock("B");
  EXPECT_TRUE(blockers.Empty());
}

TEST(InputBlockers, OneNameBlockedTwiceIsFreedByOneUnblock) {
  InputBlockers blockers;
  blockers.Block("A");
  blockers.Block("A");
  EXPECT_EQ(blockers.Names().size(), 1u);
  blockers.Unblock("A");
  EXPECT_TRUE(blockers.Empty());
}

TEST(InputBlockers, UnblockingAnAbsentNameChangesNothing) {
  InputBlockers blockers;
  blockers.Block("RaceRewards");
  blockers.Unblock("avatarSelect");
  EXPECT_TRUE(blockers.Contains("RaceRewards"));
  EXPECT_EQ(blockers.Names().size(), 1u);
}

}  // namespace
}  // namespace scene
